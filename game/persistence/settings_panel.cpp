/*
 * Builds the sound and settings window and connects it to a SoundSettings component on the host.
 * The component is made first because each button needs it as the target of its click. The rows
 * and toggles hand back their text components, which are stored in SoundSettings, and the finished
 * window starts inactive.
 */
#include "game/persistence/settings_panel.h"

#include <string>

#include "game/rules/scene_kit.h"

namespace game {

using engine::Object;
using engine::Vec2;
using namespace scene_kit;

namespace {

// Every control at least 140 units on its shortest side: 50 points on a 390-point-wide phone.
constexpr float kRowButton = 140;
// The toggles are placed 170 apart and are 140 high, which leaves a gap of 30 between them.
constexpr Vec2 kToggle{660, 140};

// A volume's row: its name, a minus button, the value, a plus button.
engine::Text* volume_row(engine::Scene& scene, Object* panel, const std::string& name,
                         const std::string& caption, float y, SoundSettings* sound,
                         void (SoundSettings::*down)(), void (SoundSettings::*up)()) {
  // The caption is fixed, so only the value's text is returned to the caller. The two member
  // pointers let music and effects share this layout.
  label(scene, name + "_caption", panel, caption, {-260, y}, {320, 100}, 50, kTextColor,
        engine::TextAlignment::MiddleLeft);
  Object* minus = button(scene, "BTN_" + name + "_down", panel, "-", "images/Button", {50, y},
                         {kRowButton, kRowButton}, 64);
  on_click(minus, sound, down);
  Object* value = label(scene, name + "_value", panel, "", {205, y}, {160, 100}, 50, kAccent);
  Object* plus = button(scene, "BTN_" + name + "_up", panel, "+", "images/Button", {360, y},
                        {kRowButton, kRowButton}, 64);
  on_click(plus, sound, up);
  return value->get_component<engine::Text>();
}

engine::Text* toggle(engine::Scene& scene, Object* panel, const std::string& name, float y,
                     SoundSettings* sound, void (SoundSettings::*operation)()) {
  Object* b = button(scene, name, panel, "", "images/Button", {0, y}, kToggle, 50);
  on_click(b, sound, operation);
  // This relies on button() giving its label child the name "Text". The result is used without a
  // check, so a different name there would break every toggle.
  return b->find_child("Text")->get_component<engine::Text>();
}

}  // namespace

SoundSettings* build_settings_panel(engine::Scene& scene, Object* canvas, Object* host) {
  auto* sound = host->add_component<SoundSettings>();
  Object* ui = shade(scene, "sound_settings_ui", canvas);
  Object* panel = picture(scene, "Panel", ui, "images/Panel", {0, 0}, {940, 1480}, true);
  label(scene, "Title", panel, "Sound and settings", {0, 630}, {860, 110}, 64, kAccent);
  // The value is created empty, and nothing in this function fills it in; the same holds for the
  // effects value and the first three toggle captions.
  sound->music_value = volume_row(scene, panel, "music", "Music", 470, sound,
                                  &SoundSettings::music_down, &SoundSettings::music_up);
  sound->effects_value = volume_row(scene, panel, "effects", "Effects", 310, sound,
                                    &SoundSettings::effects_down, &SoundSettings::effects_up);
  sound->mute_caption = toggle(scene, panel, "BTN_mute", 140, sound, &SoundSettings::toggle_mute);
  sound->shake_caption =
      toggle(scene, panel, "BTN_screen_shake", -30, sound, &SoundSettings::toggle_screen_shake);
  sound->vibration_caption =
      toggle(scene, panel, "BTN_vibration", -200, sound, &SoundSettings::toggle_vibration);
  sound->hints_caption =
      toggle(scene, panel, "BTN_show_hints", -370, sound, &SoundSettings::show_hints_again);
  // toggle() creates its caption empty, so this one gets its wording here, after the pointer has
  // been stored.
  sound->hints_caption->text = SoundSettings::kShowHintsCaption;
  Object* close = button(scene, "BTN_sound_close", panel, "Close", "images/Button", {0, -590},
                         {420, 140}, 52, "images/Icon_close");
  on_click(close, sound, &SoundSettings::hide_panel);
  // Deactivated last, once all its children are in place, so the window stays hidden until
  // something activates it.
  ui->set_active(false);
  sound->sound_settings_ui = ui;
  return sound;
}

}  // namespace game
