/*
 * Adds the menu's sound button and its settings panel, then links them both ways: the panel
 * receives the button's icon, and the menu receives the panel.
 */
#include "game/frontend/main_sound_panel.h"

#include "game/frontend/global_main.h"
#include "game/persistence/settings_panel.h"
#include "game/persistence/sound_settings.h"
#include "game/rules/scene_kit.h"

namespace game {

using engine::Object;
using namespace scene_kit;

void build_sound_settings(engine::Scene& scene, Object* canvas, global_main* menu) {
  Object* open = button(scene, "BTN_sound", canvas, "", "images/Button", {440, 870}, {140, 140});
  Object* icon = picture(scene, "Icon", open, "images/Icon_sound", {0, 0}, {76, 76});
  SoundSettings* sound = build_settings_panel(scene, canvas, menu->object());
  on_click(open, sound, &SoundSettings::show_panel);
  sound->menu_icon = icon->get_component<engine::Image>();
  // Without this link the back action would pass over an open sound panel.
  menu->sound_settings = sound;
}

}  // namespace game
