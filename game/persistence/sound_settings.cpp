/*
 * Keeps the player's sound, shake and vibration choices and mirrors them in the captions of a
 * panel. A toggle or volume step copies the current settings, alters the copy and hands it to
 * keep(), which saves it and then reads settings() again for the audio levels and the captions.
 * The widget references may be empty, so each one is tested before use.
 */
#include "game/persistence/sound_settings.h"

#include <algorithm>
#include <string>

#include "engine/audio/audio_backend.h"
#include "engine/platform/haptics.h"

namespace game {

void apply_sound_settings(const Settings& s) {
  // The cast comes before the division: dividing whole numbers would turn every level below the
  // loudest into 0.
  engine::Audio::set_levels({static_cast<float>(s.music_volume) / kLoudestVolume,
                             static_cast<float>(s.effects_volume) / kLoudestVolume, s.mute});
}

void SoundSettings::start() {
  apply_sound_settings(settings());
  show(settings());
}

void SoundSettings::show_panel() {
  if (engine::Text* t = hints_caption.get()) t->text = kShowHintsCaption;
  if (engine::Object* panel = sound_settings_ui.get()) panel->set_active(true);
}

void SoundSettings::hide_panel() {
  if (engine::Object* panel = sound_settings_ui.get()) panel->set_active(false);
}

bool SoundSettings::panel_shown() const {
  const engine::Object* panel = sound_settings_ui.get();
  return panel && panel->active_self();
}

void SoundSettings::toggle_mute() {
  Settings s = settings();
  s.mute = !s.mute;
  keep(s);
}

void SoundSettings::toggle_screen_shake() {
  Settings s = settings();
  s.screen_shake = !s.screen_shake;
  keep(s);
}

void SoundSettings::toggle_vibration() {
  Settings s = settings();
  s.vibration = !s.vibration;
  keep(s);
  // `s` is the copy already flipped, so the pulse comes on switching on and not on switching off.
  if (s.vibration) engine::Haptics::vibrate(0.6f, 60);
}

void SoundSettings::show_hints_again() {
  Settings s = settings();
  s.hint_steer_done = s.hint_prize_done = s.hint_parts_done = false;
  // Saved without keep(), because neither the audio levels nor the captions in show() depend on
  // the hint flags.
  save_settings(s);
  if (engine::Text* t = hints_caption.get()) t->text = kHintsBackCaption;
}

void SoundSettings::change(int Settings::*volume, int by) {
  Settings s = settings();
  // A step past either end stops there: 5 - 10 gives 0.
  s.*volume = std::clamp(s.*volume + by, 0, kLoudestVolume);
  keep(s);
}

void SoundSettings::keep(const Settings& s) {
  save_settings(s);
  apply_sound_settings(settings());
  show(settings());
}

void SoundSettings::show(const Settings& s) {
  if (engine::Text* t = music_value.get()) t->text = std::to_string(s.music_volume) + "%";
  if (engine::Text* t = effects_value.get()) t->text = std::to_string(s.effects_volume) + "%";
  if (engine::Text* t = mute_caption.get()) t->text = s.mute ? "Sound off" : "Sound on";
  if (engine::Text* t = shake_caption.get())
    t->text = s.screen_shake ? "Screen shake on" : "Screen shake off";
  if (engine::Text* t = vibration_caption.get())
    t->text = s.vibration ? "Vibration on" : "Vibration off";
  if (engine::Image* i = menu_icon.get())
    i->picture = s.mute ? "images/Icon_mute" : "images/Icon_sound";
}

}  // namespace game
