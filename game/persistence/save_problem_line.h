#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/ui/text.h"

namespace game {

// Tells the player, on a strip of the screen, that their progress is not in the save file (a
// full disk, a read-only folder) for as long as that is so: save_problem_line(), shown on
// `strip`, which is hidden while there is nothing to tell.
class SaveProblemLine : public engine::ComponentOf<SaveProblemLine> {
 public:
  engine::Ref<engine::Object> strip;
  engine::Ref<engine::Text> text;

  void start() override { show(); }
  void update() override { show(); }
  // Also over a paused fight.
  bool runs_while_paused() const override { return true; }
  void visit_refs(engine::RefVisitor& v) override {
    v(strip);
    v(text);
  }

 private:
  void show();
  std::string shown_;
  bool first_ = true;
};

// The strip at the bottom of the screen that says when the progress is not saved (a full disk,
// say), hidden otherwise. Made last, so that it lies above every panel.
engine::Object* save_problem_strip(engine::Scene& scene, engine::Object* canvas);

}  // namespace game
