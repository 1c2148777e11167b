#include "game/frontend/slider_value_pass.h"

#include "engine/core/object.h"
#include "game/rules/number_text.h"

namespace game {

void SliderValuePass::start() {
  progress = object()->get_component<engine::Text>();
}

void SliderValuePass::UpdateProgress(float content) {
  // The product is taken in 32-bit float on purpose: 0.005 gives exactly 0.5 and shows 0 %.
  const float v = round_half_even(content * 100.0f);
  if (engine::Text* text = progress.get()) text->text = float_text(v) + " %";
}

}  // namespace game
