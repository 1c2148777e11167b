#pragma once

#include <string>
#include <vector>

#include "game/rules/grid.h"

namespace game::sim {

// The simulated player's ship: the base and up to 24 of the parts it owns, chosen and laid
// out by a simple rule, as a person would after a look at the enemy on the level select.
// Strongest first (guns by what of their fire reaches the enemy); guns point forward and
// sit around the base and behind it, defences (shields first, then blocks, anti-lasers and
// healers) take the two rows in front; either kind spills into the other's cells when it
// has more than its own.
struct BuiltShip {
  ShipGrid ship;
  std::vector<std::string> storage;  // what did not fit, as cell codes
};

// `owned`: cell or part codes of every part the player has besides its base (the ship's
// and storage's together); a base among them is ignored. `enemy`: the cell codes of the
// ship to be fought (none: an enemy without laser shields).
BuiltShip build_ship(const std::vector<std::string>& owned,
                     const std::vector<std::string>& enemy = {});

// What of a gun's power measure reaches a ship ahead: its shots fired forward, not those
// that go sideways or back. Against a ship with `laser_shields` a laser's fire counts for
// less than half and a blast (which harms laser shields only, else nothing) ranks among
// the guns. 0 for what is no gun.
float reaching_power(const std::string& code, bool laser_shields = false);
// Whether any of the cell codes is a laser shield.
bool has_laser_shields(const std::vector<std::string>& enemy);

// The parts of a ship other than its base, as cell codes in row order.
std::vector<std::string> ship_parts(const ShipGrid& ship);
// Every non-empty cell, the base included, for the ship's power and defence.
std::vector<std::string> ship_codes(const ShipGrid& ship);

}  // namespace game::sim
