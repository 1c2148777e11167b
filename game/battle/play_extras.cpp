#include "game/battle/play_extras.h"

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/battle/fight_pause.h"
#include "game/battle/fight_speed.h"
#include "game/battle/fight_stats.h"
#include "game/battle/global_functions.h"
#include "game/persistence/settings_panel.h"
#include "game/rules/scene_kit.h"

namespace game {

using engine::Object;
using engine::Vec2;
using namespace scene_kit;

namespace {

// Big enough for a thumb: a 390 x 844 point phone shows the 1080 x 1920 screen at
// 390 / 1080 of a point per unit, so 140 units are 50 points, above the 48 asked of a control.
constexpr Vec2 kHudButton{150, 140};

// Between the level's title and the development buttons at the top.
void build_hud_buttons(engine::Scene& scene, Object* canvas, globalFunctions* gf, FightPause* pause,
                       Object* win) {
  Object* speed =
      button(scene, "BTN_fight_speed", canvas, "1x", "images/Button", {-40, 880}, kHudButton, 48);
  auto* fight_speed = speed->add_component<FightSpeed>();
  fight_speed->GF = gf;
  fight_speed->caption = speed->find_child("Text")->get_component<engine::Text>();
  on_click(speed, fight_speed, &FightSpeed::next_speed);

  Object* pause_button =
      button(scene, "BTN_pause", canvas, "", "images/Button", {125, 880}, kHudButton, 40);
  picture(scene, "Icon", pause_button, "images/Icon_pause", {0, 0}, {72, 72});
  on_click(pause_button, pause, &FightPause::pause);

  // Under the panels: their shades cover the buttons while they are up.
  if (win) {
    const int at = win->sibling_index();
    speed->set_sibling_index(at);
    pause_button->set_sibling_index(at + 1);
  }
}

void build_pause_panel(engine::Scene& scene, Object* canvas, FightPause* pause) {
  Object* ui = shade(scene, "UI_Pause", canvas);
  Object* panel = picture(scene, "Panel", ui, "images/Panel", {0, 0}, {940, 1000}, true);
  label(scene, "Title", panel, "Paused", {0, 380}, {700, 120}, 84, kAccent);
  Object* resume = button(scene, "BTN_pause_resume", panel, "Resume", "images/Button_play",
                          {0, 190}, {640, 150}, 56, "images/Icon_play");
  on_click(resume, pause, &FightPause::resume);
  Object* restart = button(scene, "BTN_pause_restart", panel, "Restart", "images/Button",
                           {-195, -50}, {370, 140}, 44, "images/Icon_restart");
  on_click(restart, pause, &FightPause::restart);
  Object* leave = button(scene, "BTN_pause_levels", panel, "Levels", "images/Button", {195, -50},
                         {370, 140}, 44, "images/Icon_home");
  on_click(leave, pause, &FightPause::leave);
  Object* sound = button(scene, "BTN_pause_sound", panel, "Sound and settings", "images/Button",
                         {0, -260}, {740, 140}, 44, "images/Icon_sound");
  ui->set_active(false);
  pause->UI_Pause = ui;
  // Over the pause panel; the back key closes it first.
  SoundSettings* settings = build_settings_panel(scene, canvas, pause->object());
  on_click(sound, settings, &SoundSettings::show_panel);
  pause->settings = settings;
}

// The statistics in a box under a win or fail panel, two to a row: the name at the left of
// its half, the value at the right.
std::vector<engine::Ref<engine::Text>> statistics_box(engine::Scene& scene, Object* shade_object) {
  Object* box =
      picture(scene, "Fight_stats", shade_object, "images/Panel", {0, -720}, {940, 330}, false);
  std::vector<engine::Ref<engine::Text>> values;
  int i = 0;
  for (const StatisticsRow& row : statistics_rows({})) {
    const float x = i % 2 == 0 ? -225.0f : 225.0f;
    const float y = 96.0f - 64.0f * static_cast<float>(i / 2);
    const std::string name = "Stat_" + std::to_string(i);
    label(scene, name, box, row.name, {x - 20, y}, {360, 60}, 30, kDimText,
          engine::TextAlignment::MiddleLeft);
    values.emplace_back(label(scene, name + "_value", box, row.value, {x + 150, y}, {100, 60}, 32,
                              kAccent, engine::TextAlignment::MiddleRight)
                            ->get_component<engine::Text>());
    ++i;
  }
  return values;
}

}  // namespace

void build_fight_extras(engine::Scene& scene, Object* canvas, globalFunctions* gf,
                        const PlayPanels& panels) {
  Object* controller = gf->object();
  auto* pause = controller->add_component<FightPause>();
  pause->GF = gf;
  auto* stats = controller->add_component<FightStats>();
  build_hud_buttons(scene, canvas, gf, pause, panels.win);
  build_pause_panel(scene, canvas, pause);
  if (panels.win) stats->win_values = statistics_box(scene, panels.win);
  if (panels.fail) stats->fail_values = statistics_box(scene, panels.fail);
  // The development restarts begin a new fight in place: its statistics begin again too.
  engine::Ref<FightStats> counted(stats);
  for (const char* name : {"BTN_RestartLevel", "BTN_RestartGame"})
    if (Object* restart = scene.find(name))
      if (auto* b = restart->get_component<engine::Button>())
        b->on_click.add_listener([counted] {
          if (FightStats* s = counted.get()) s->stats = {};
        });
}

}  // namespace game
