/*
 * Builds the win and fail panels, the development restarts and the revive countdown as object
 * trees on one canvas, with each button wired to a method of the controller or of the advert
 * component. build_play_panels runs the builders in turn and adds the advert component before the
 * fail panel, whose revive button needs it as its click target. The panels and the countdown are
 * switched off once they are complete, and the two panel roots go back to the caller, which can
 * add to them without a search by name.
 */
#include "game/battle/play_panels.h"

#include <string>

#include "engine/core/application.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/battle/global_functions.h"
#include "game/battle/google_ads.h"
#include "game/battle/level_outcome_rules.h"
#include "game/battle/revive_countdown.h"
#include "game/rules/scene_kit.h"

namespace game {

using engine::Image;
using engine::Object;
using engine::Vec2;
using namespace scene_kit;

namespace {

constexpr Vec2 kPanelSize{940, 1000};
// Wide enough for a six-letter caption beside its icon, three abreast on a panel.
constexpr Vec2 kWideButton{290, 140};
constexpr int kPanelButtonFont = 36;

Object* new_part_badge(engine::Scene& scene, const char* name, Object* panel) {
  // In the panel's top corner, above the title line, whose longest title it would cover.
  Object* badge = picture(scene, name, panel, "images/New", {340, 458}, {160, 80});
  // Only the picture is switched off: the badge object stays active, so a child such as the win
  // panel's hint label is not hidden by this.
  badge->get_component<Image>()->set_enabled(false);
  return badge;
}

// `at` is measured from the panel's centre, and `operation` is called on `gf` at each click, so
// `gf` has to outlive the button.
Object* panel_button(engine::Scene& scene, const char* name, Object* panel, const char* caption,
                     const char* background, const char* icon, Vec2 at, globalFunctions* gf,
                     void (globalFunctions::*operation)()) {
  Object* b =
      button(scene, name, panel, caption, background, at, kWideButton, kPanelButtonFont, icon);
  on_click(b, gf, operation);
  return b;
}

Object* build_win_panel(engine::Scene& scene, Object* canvas, globalFunctions* gf) {
  Object* win = shade(scene, "UI_Win", canvas);
  Object* panel = picture(scene, "Panel", win, "images/Panel", {0, 0}, kPanelSize, true);
  label(scene, "Title", panel, "Victory!", {0, 380}, {700, 120}, 84, kAccent);
  for (int k = 1; k <= 3; ++k) {
    // The middle star stands a little higher, as on a podium.
    const float x = -240.0f + 240.0f * static_cast<float>(k - 1);
    // With k = 1, 2, 3 the centres fall at x -240, 0 and 240, so stars 210 wide stand 30 apart.
    Object* star = picture(scene, "star_" + std::to_string(k), panel, "images/Star_off",
                           {x, k == 2 ? 170.0f : 140.0f}, {210, 210});
    Object* on = picture(scene, "On", star, "images/Star_on", {0, 0}, {210, 210});
    auto* toggle = star->add_component<engine::Toggle>();
    // The lit star lies exactly over the unlit one as the toggle's graphic, so turning the toggle
    // on covers the grey picture and turning it off uncovers it.
    toggle->graphic = on->get_component<Image>();
    toggle->set_is_on_without_notify(false);
    // The toggle only displays a result: a tap must not change the stars.
    toggle->set_interactable(false);
  }
  // "3 stars earned", centred: the number ends where the caption begins.
  label(scene, "TXT_win_stars", panel, "", {-180, -60}, {120, 90}, 64, kAccent,
        engine::TextAlignment::MiddleRight);
  // This box starts at 45 - 150 = -105 and the number's ends at -180 + 60 = -120, which leaves a
  // gap of 15 whatever the digit.
  label(scene, "TXT_win_stars_caption", panel, "stars earned", {45, -60}, {300, 90}, 44, kTextColor,
        engine::TextAlignment::MiddleLeft);
  Object* badge = new_part_badge(scene, "win_user_has_new_part", panel);
  label(scene, "New_part_hint", badge, "", {0, 0}, {160, 80}, 28);

  // Three buttons 290 wide at a spacing of 300 reach from -445 to 445, inside the panel's half
  // width of 470; a wider button would overlap its neighbour.
  panel_button(scene, "BTN_win_levels", panel, "Levels", "images/Button", "images/Icon_home",
               {-300, -330}, gf, &globalFunctions::UI_BTN_LevelSelect);
  panel_button(scene, "BTN_win_replay", panel, "Replay", "images/Button", "images/Icon_restart",
               {0, -330}, gf, &globalFunctions::UI_BTN_won_but_TryAgain);
  panel_button(scene, "BTN_win_next", panel, "Next", "images/Button_play", "images/Icon_next",
               {300, -330}, gf, &globalFunctions::UI_BTN_NextLevel);
  win->set_active(false);
  return win;
}

Object* build_fail_panel(engine::Scene& scene, Object* canvas, globalFunctions* gf,
                         google_ads* ads) {
  Object* fail = shade(scene, "UI_Fail", canvas);
  Object* panel = picture(scene, "Panel", fail, "images/Panel", {0, 0}, kPanelSize, true);
  label(scene, "Title", panel, "Ship destroyed", {0, 380}, {760, 120}, 76, kAccent);
  label(scene, "Offer", panel, kReviveOfferText, {0, 200}, {880, 80}, 38, kDimText);
  // Its caption follows the advert (google_ads keeps it up to date); the longest one fits on
  // one line.
  Object* revive = button(scene, "Btn_play_revive", panel, google_ads::kLoadingCaption,
                          "images/Button_play", {0, 20}, {800, 160}, 40, "images/Icon_advert");
  // The click goes to the advert component, not to the controller as with the other buttons here.
  on_click(revive, ads, &google_ads::Show_rewardedAd);
  new_part_badge(scene, "fail_user_has_new_part", panel);
  panel_button(scene, "BTN_fail_levels", panel, "Levels", "images/Button", "images/Icon_home",
               {-170, -330}, gf, &globalFunctions::UI_BTN_LevelSelect);
  panel_button(scene, "BTN_fail_restart", panel, "Retry", "images/Button", "images/Icon_restart",
               {170, -330}, gf, &globalFunctions::UI_BTN_RestartLevel);
  fail->set_active(false);
  return fail;
}

// Restarts in place, for trying a level over and over while developing it.
void build_dev_buttons(engine::Scene& scene, Object* canvas, globalFunctions* gf) {
  // One parent for both buttons, so that a single switch shows or hides them together; their
  // positions are relative to it.
  Object* group = element(scene, "Dev_buttons", canvas, {380, 780}, {280, 180});
  Object* level =
      button(scene, "BTN_RestartLevel", group, "Restart", "images/Button", {0, 45}, {280, 80}, 32);
  on_click(level, gf, &globalFunctions::RestartLevel);
  Object* game = button(scene, "BTN_RestartGame", group, "Restart game", "images/Button", {0, -45},
                        {280, 80}, 32);
  on_click(game, gf, &globalFunctions::RestartGame);
  // Decided once, when the scene is built; the buttons are created in either case.
  group->set_active(engine::Application::is_dev_run());
}

}  // namespace

PlayPanels build_play_panels(engine::Scene& scene, Object* canvas, globalFunctions* gf) {
  // The advert sits with the controller, whose revive it triggers.
  auto* ads = gf->object()->add_component<google_ads>();
  PlayPanels panels;
  panels.win = build_win_panel(scene, canvas, gf);
  panels.fail = build_fail_panel(scene, canvas, gf, ads);
  build_dev_buttons(scene, canvas, gf);

  Object* countdown = label(scene, "CountDown", canvas, "3", {0, 200}, {600, 300}, 220, kAccent);
  countdown->add_component<ReviveCountdown>();
  countdown->set_active(false);
  return panels;
}

}  // namespace game
