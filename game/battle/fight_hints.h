#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "game/battle/global_functions.h"
#include "game/persistence/settings_file.h"

namespace game {

// The hints of a player's first fights, each shown until the player has done what it says
// (kept in the settings file, so a new save does not bring them back; the sound panel's
// "Show hints again" does):
// - "Drag to steer", with a finger, until the ship is first steered;
// - "Touch a prize to keep it" while a prize falls, until one is caught;
// - on the first win that caught a part, the win panel shows the parts caught and says
//   that they wait in the ship editor.
// A hint never stands over the player's ship, and goes as soon as its task is done: in the
// same frame for the steering, the frame after the catch for a prize.
class FightHints : public engine::ComponentOf<FightHints> {
 public:
  engine::Ref<globalFunctions> GF;
  engine::Ref<engine::Object> steer_hint;
  engine::Ref<engine::Object> prize_hint;
  engine::Ref<engine::Image> prize_picture;  // in the hint: the part that falls
  engine::Ref<engine::Object> caught_parts;  // on the win panel
  std::vector<engine::Ref<engine::Image>> caught_pictures;

  void start() override;
  void update() override;
  void visit_refs(engine::RefVisitor& v) override;

  // Heights (interface units, y up from the screen's centre) where a hint may stand, the
  // first preferred.
  static const std::vector<float>& hint_heights();
  // A box in interface units: its lowest left and highest right corners.
  struct Box {
    engine::Vec2 low, high;
  };
  // The first of hint_heights() at which a hint of `size`, centred across the screen, keeps
  // clear of the player's ship (the box around its parts' centres) and of `others` (hints
  // already shown); the first height when none does.
  static float clear_height(engine::Vec2 size, Box ship, const std::vector<Box>& others = {});

 private:
  void place_clear_of_ship(engine::Object& hint, const std::vector<Box>& others);
  void show_caught_parts();

  // The win notes where in storage the parts it brought went: those past this many are
  // this fight's.
  std::vector<Box> shown_hints_;  // the hints placed this frame
  std::optional<Settings> done_;  // the hints the settings file says are done
  size_t new_parts_before_ = 0;
  bool parts_shown_ = false;
};

// The hints' objects: over the fight, and the caught parts' row on the win panel.
void build_fight_hints(engine::Scene& scene, engine::Object* canvas, globalFunctions* gf,
                       engine::Object* win_panel);

}  // namespace game
