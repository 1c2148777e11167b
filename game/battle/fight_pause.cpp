/*
 * Stops and resumes the fight through the scene's pause flag, which paused reads back, so no
 * second copy of that state is kept here. Every change goes through set_paused, which keeps the
 * scene and the pause panel in step. Button calls and update, which polls the back key and the
 * window's focus, end in the same methods.
 */
#include "game/battle/fight_pause.h"

#include "engine/ads/rewarded_ad.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody.h"
#include "game/rules/global_variables.h"

namespace game {

using engine::Input;

bool FightPause::paused() const {
  return scene().paused();
}

bool FightPause::can_pause() const {
  const globalFunctions* gf = GF.get();
  if (!gf || paused() || GlobalVariables::level_ended) return false;
  for (const auto& panel : {gf->UI_Win, gf->UI_Fail})
    if (panel && panel->active_self()) return false;
  return !engine::ads::RewardedAd::any_showing();
}

void FightPause::update() {
  // One press undoes one layer: the settings panel first, then the pause; with neither up, it
  // pauses the fight.
  if (Input::back_pressed()) {
    if (SoundSettings* panel = settings.get(); panel && panel->panel_shown()) {
      panel->hide_panel();
    } else if (paused()) {
      resume();
    } else if (can_pause()) {
      pause();
    }
    return;
  }
  if (Input::focus_lost() && can_pause()) pause();
}

void FightPause::set_paused(bool paused) {
  scene().set_paused(paused);
  if (engine::Object* panel = UI_Pause.get()) panel->set_active(paused);
  // The settings panel lies over the pause panel, so it must not outlive it when the fight goes
  // on.
  if (SoundSettings* panel = settings.get(); panel && !paused) panel->hide_panel();
}

void FightPause::pause() {
  if (!can_pause()) return;
  engine::Log::info("Fight paused");
  set_paused(true);
}

void FightPause::resume() {
  if (!paused()) return;
  set_paused(false);
  // A finger or button let go while the fight stood was never seen by the steering: a ship
  // nobody steers stands still.
  if (Input::touch_count() == 0 && !Input::mouse_held())
    if (globalFunctions* gf = GF.get())
      if (engine::Object* ship = gf->PlayerShip.get())
        if (auto* body = ship->get_component<engine::Rigidbody>()) body->set_velocity({0, 0});
  engine::Log::info("Fight resumed");
}

void FightPause::restart() {
  // The pause is lifted before the controller takes over, here and in leave.
  set_paused(false);
  if (globalFunctions* gf = GF.get()) gf->UI_BTN_RestartLevel();
}

void FightPause::leave() {
  set_paused(false);
  if (globalFunctions* gf = GF.get()) gf->UI_BTN_LevelSelect();
}

}  // namespace game
