#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "game/battle/global_functions.h"
#include "game/persistence/sound_settings.h"

namespace game {

// The pause of a fight: its button, the back key and the window losing focus stop the whole
// fight (shots, steering, the enemy, timed calls, effects) and open the pause panel, which
// resumes, restarts the level or leaves for the level select. The back key on the panel
// resumes. Once a win or fail panel is up, or an advert, there is nothing left to pause.
class FightPause : public engine::ComponentOf<FightPause> {
 public:
  engine::Ref<globalFunctions> GF;
  engine::Ref<engine::Object> UI_Pause;
  engine::Ref<SoundSettings> settings;  // the sound and settings panel over the pause panel

  void update() override;
  bool runs_while_paused() const override { return true; }
  void visit_refs(engine::RefVisitor& v) override {
    v(GF);
    v(UI_Pause);
    v(settings);
  }

  bool paused() const;
  // Whether the fight can be paused now: it is running, no panel or advert is up.
  bool can_pause() const;
  // Whether the back key is the pause's this frame (else it is the panels').
  bool takes_back_key() const { return paused() || can_pause(); }

  void pause();
  void resume();
  void restart();
  void leave();

 private:
  void set_paused(bool paused);
};

}  // namespace game
