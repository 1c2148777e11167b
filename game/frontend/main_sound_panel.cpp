#include "game/frontend/main_sound_panel.h"

#include <string>

#include "game/frontend/global_main.h"
#include "game/frontend/sound_settings.h"
#include "game/rules/scene_kit.h"

namespace game {

using engine::Object;
using engine::Vec2;
using namespace scene_kit;

namespace {

// A volume's row: its name, a minus button, the value, a plus button.
engine::Text* volume_row(engine::Scene& scene, Object* panel, const std::string& name,
                         const std::string& caption, float y, SoundSettings* sound,
                         void (SoundSettings::*down)(), void (SoundSettings::*up)()) {
  label(scene, name + "_caption", panel, caption, {-250, y}, {340, 100}, 50, kTextColor,
        engine::TextAlignment::MiddleLeft);
  Object* minus =
      button(scene, "BTN_" + name + "_down", panel, "-", "images/Button", {70, y}, {110, 110}, 64);
  on_click(minus, sound, down);
  Object* value = label(scene, name + "_value", panel, "", {210, y}, {170, 100}, 50, kAccent);
  Object* plus =
      button(scene, "BTN_" + name + "_up", panel, "+", "images/Button", {350, y}, {110, 110}, 64);
  on_click(plus, sound, up);
  return value->get_component<engine::Text>();
}

}  // namespace

void build_sound_settings(engine::Scene& scene, Object* canvas, global_main* menu) {
  auto* sound = menu->object()->add_component<SoundSettings>();
  Object* open = button(scene, "BTN_sound", canvas, "", "images/Button", {440, 870}, {130, 110});
  Object* icon = picture(scene, "Icon", open, "images/Icon_sound", {0, 0}, {70, 70});
  on_click(open, sound, &SoundSettings::show_panel);

  Object* ui = shade(scene, "sound_settings_ui", canvas);
  Object* panel = picture(scene, "Panel", ui, "images/Panel", {0, 0}, {940, 900}, true);
  label(scene, "Title", panel, "Sound", {0, 330}, {860, 110}, 72, kAccent);
  sound->music_value = volume_row(scene, panel, "music", "Music", 160, sound,
                                  &SoundSettings::music_down, &SoundSettings::music_up);
  sound->effects_value = volume_row(scene, panel, "effects", "Effects", 20, sound,
                                    &SoundSettings::effects_down, &SoundSettings::effects_up);
  Object* mute =
      button(scene, "BTN_mute", panel, "Sound on", "images/Button", {0, -140}, {640, 130}, 52);
  on_click(mute, sound, &SoundSettings::toggle_mute);
  Object* close = button(scene, "BTN_sound_close", panel, "Close", "images/Button", {0, -320},
                         {380, 130}, 52, "images/Icon_close");
  on_click(close, sound, &SoundSettings::hide_panel);
  ui->set_active(false);

  sound->sound_settings_ui = ui;
  sound->mute_caption = mute->find_child("Text")->get_component<engine::Text>();
  sound->menu_icon = icon->get_component<engine::Image>();
  menu->sound_settings = sound;
}

}  // namespace game
