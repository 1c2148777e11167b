#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/persistence/settings_file.h"

namespace game {

// Makes the settings' volumes and mute the audio's levels.
void apply_sound_settings(const Settings& s);

// The sound and settings panel (the main menu's, and the fight's pause panel's): music and
// effects volume in steps of 10 %, mute, the screen shake and the vibration of a fight. Every
// change is heard (or felt) at once and kept in the settings file. It also brings back the
// first fights' hints.
class SoundSettings : public engine::ComponentOf<SoundSettings> {
 public:
  static constexpr int kStep = 10;
  static constexpr const char* kShowHintsCaption = "Show hints again";
  static constexpr const char* kHintsBackCaption = "Hints will show again";

  engine::Ref<engine::Object> sound_settings_ui;
  engine::Ref<engine::Text> music_value;
  engine::Ref<engine::Text> effects_value;
  engine::Ref<engine::Text> mute_caption;
  engine::Ref<engine::Text> shake_caption;
  engine::Ref<engine::Text> vibration_caption;
  engine::Ref<engine::Text> hints_caption;
  engine::Ref<engine::Image>
      menu_icon;  // the menu's sound button: a speaker, crossed out when muted

  void start() override;
  void visit_refs(engine::RefVisitor& v) override {
    v(sound_settings_ui);
    v(music_value);
    v(effects_value);
    v(mute_caption);
    v(shake_caption);
    v(vibration_caption);
    v(hints_caption);
    v(menu_icon);
  }

  void show_panel();
  void hide_panel();
  bool panel_shown() const;
  void music_down() { change(&Settings::music_volume, -kStep); }
  void music_up() { change(&Settings::music_volume, kStep); }
  void effects_down() { change(&Settings::effects_volume, -kStep); }
  void effects_up() { change(&Settings::effects_volume, kStep); }
  void toggle_mute();
  void toggle_screen_shake();
  // Turned on, the device gives a short vibration, so the player feels what it is.
  void toggle_vibration();
  // Every hint of the first fights shows again, until done again.
  void show_hints_again();

 private:
  void change(int Settings::*volume, int by);
  void keep(const Settings& s);
  void show(const Settings& s);
};

}  // namespace game
