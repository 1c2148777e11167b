#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace game {

// Shows a control's value (0 to 1) as a whole percentage in the text on its own object.
class SliderValuePass : public engine::ComponentOf<SliderValuePass> {
 public:
  engine::Ref<engine::Text> progress;

  void start() override;
  void visit_refs(engine::RefVisitor& v) override { v(progress); }

  // Bound to a value-changed event that passes the value.
  void UpdateProgress(float content);
};

}  // namespace game
