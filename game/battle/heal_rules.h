#pragma once

#include <optional>
#include <string_view>

#include "game/rules/cell_code.h"
#include "game/rules/object_names.h"

namespace game {

// Whether a healer at grid cell (healer_i, healer_j) repairs the direct child of its ship
// named child_name: a part in the 3 x 3 block around it, diagonals included, that is not
// itself a healer. The health bar and anything not named as a part are never healed.
bool heals_neighbour(int healer_i, int healer_j, std::string_view child_name);
// The same for a child whose name is read already, with its cell code where it was typed
// (ShipPart).
bool heals_neighbour(int healer_i, int healer_j, const PartObjectName& child,
                     const std::optional<CellCode>& code);

// One healing pass on a damaged part: +3, never beyond the part's full defence.
struct HealStep {
  int value = 0;      // the value shown on the health bar, before the cap
  int stored = 0;     // the value kept in the status grid
  bool full = false;  // repaired: its health bar is hidden again
};
// Absent change (value == current, full false) when the part is not below max.
HealStep heal_step(int current, int max);

// Per-frame timer of a healer: the pass comes when the timer passes 1 s (strictly), and
// the timer restarts from 0, dropping the excess.
bool heal_timer_step(float& timer, float frame_time);

inline constexpr int kHealAmount = 3;

}  // namespace game
