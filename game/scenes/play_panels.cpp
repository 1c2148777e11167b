/*
 * Builds the overlays that end or resume a fight: a win panel, a fail panel and a countdown, all
 * under one canvas and all left inactive. Each is assembled from the scene kit's pictures, labels
 * and buttons, and the pieces that change during play are then stored in the controller's fields.
 * The star toggles are fetched again by name for this, so their names tie the building loop to the
 * last lines.
 */
#include "game/scenes/play_panels.h"

#include <string>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/battle/global_functions.h"
#include "game/scenes/scene_kit.h"

namespace game {

using engine::Image;
using engine::Object;
using namespace scene_kit;

namespace {

// The badge object stays active and only its Image is disabled, so the Image is what has to be
// enabled to show it; that is why the controller is given the component and not the object.
Object* new_part_badge(engine::Scene& scene, const char* name, Object* panel) {
  Object* badge = picture(scene, name, panel, "images/New", {330, 300}, {160, 80});
  badge->get_component<Image>()->set_enabled(false);
  return badge;
}

}  // namespace

// gf must not be null, and its panel fields are set only at the end, once both panels are
// complete.
void build_play_panels(engine::Scene& scene, Object* canvas, globalFunctions* gf) {
  // Win: the stars earned, then the ways on.
  Object* win = shade(scene, "UI_Win", canvas);
  Object* win_panel = picture(scene, "Panel", win, "images/Panel", {0, 0}, {940, 900}, true);
  label(scene, "Title", win_panel, "Victory!", {0, 330}, {860, 120}, 84, kAccent);
  for (int k = 1; k <= 3; ++k) {
    // The stars stand 230 apart around the panel's middle: k = 1, 2, 3 gives x = -230, 0, 230. The
    // names star_1 to star_3 are looked up below.
    Object* star = picture(scene, "star_" + std::to_string(k), win_panel, "images/Star_off",
                           {-230.0f + 230.0f * static_cast<float>(k - 1), 130}, {200, 200});
    Object* on = picture(scene, "On", star, "images/Star_on", {0, 0}, {200, 200});
    auto* toggle = star->add_component<engine::Toggle>();
    // The lit star covers the unlit one at the same size and serves as the toggle's graphic, so
    // the toggle's state stands for an earned star. It starts off, and it is not interactable
    // because it displays a result and takes no input.
    toggle->graphic = on->get_component<Image>();
    toggle->set_is_on_without_notify(false);
    toggle->set_interactable(false);
  }
  Object* stars = label(scene, "TXT_win_stars", win_panel, "", {0, -40}, {400, 80}, 56);
  Object* win_badge = new_part_badge(scene, "win_user_has_new_part", win_panel);
  button(scene, "BTN_win_levels", win_panel, "Levels", "images/Button", {-220, -300}, {380, 140},
         52, "images/Icon_home");
  button(scene, "BTN_win_next", win_panel, "Next", "images/Button_play", {220, -300}, {380, 140},
         52, "images/Icon_next");
  win->set_active(false);

  // Fail: continue once after an advert, or leave.
  Object* fail = shade(scene, "UI_Fail", canvas);
  Object* fail_panel = picture(scene, "Panel", fail, "images/Panel", {0, 0}, {940, 900}, true);
  label(scene, "Title", fail_panel, "Ship destroyed", {0, 330}, {860, 120}, 76, kAccent);
  // Of the buttons on both panels, this is the one whose object is handed to the controller.
  Object* revive = button(scene, "Btn_play_revive", fail_panel, "Continue", "images/Button_play",
                          {0, 100}, {600, 150}, 56, "images/Icon_advert");
  Object* fail_badge = new_part_badge(scene, "fail_user_has_new_part", fail_panel);
  button(scene, "BTN_fail_levels", fail_panel, "Levels", "images/Button", {-220, -300}, {380, 140},
         52, "images/Icon_home");
  button(scene, "BTN_fail_restart", fail_panel, "Retry", "images/Button", {220, -300}, {380, 140},
         52, "images/Icon_restart");
  fail->set_active(false);

  // A child of the canvas and not of the fail panel, so it can be shown while that panel is
  // hidden.
  Object* countdown = label(scene, "CountDown", canvas, "3", {0, 200}, {600, 300}, 220, kAccent);
  countdown->set_active(false);

  gf->UI_Win = win;
  gf->UI_Fail = fail;
  gf->Btn_play_revive = revive;
  gf->CountDown = countdown;
  gf->TXT_win_stars = stars->get_component<engine::Text>();
  gf->win_user_has_new_part = win_badge->get_component<Image>();
  gf->fail_user_has_new_part = fail_badge->get_component<Image>();
  // The result is used without a null check, so renaming a star in the loop above means changing
  // these lookups too.
  gf->star_1 = win_panel->find_child("star_1")->get_component<engine::Toggle>();
  gf->star_2 = win_panel->find_child("star_2")->get_component<engine::Toggle>();
  gf->star_3 = win_panel->find_child("star_3")->get_component<engine::Toggle>();
}

}  // namespace game
