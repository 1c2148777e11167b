/*
 * Counts a pause down on a text: begin sets the time and shows it, then update takes off each
 * frame's time until 0.
 */
#include "game/battle/revive_countdown.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"

namespace game {

void ReviveCountdown::begin(float seconds) {
  remaining_ = seconds;
  show();
}

void ReviveCountdown::update() {
  if (remaining_ <= 0) return;
  remaining_ = std::max(0.0f, remaining_ - engine::Time::delta());
  show();
}

void ReviveCountdown::show() {
  // Rounded up and held at 1: 2.1 seconds left reads 3, and 0 still reads 1.
  if (auto* t = object()->get_component<engine::Text>())
    t->text = std::to_string(std::max(1, static_cast<int>(std::ceil(remaining_))));
}

}  // namespace game
