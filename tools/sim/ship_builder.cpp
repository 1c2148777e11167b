#include "tools/sim/ship_builder.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <utility>

#include "game/rules/cell_code.h"
#include "game/rules/global_variables.h"
#include "game/rules/object_names.h"
#include "game/rules/part_definitions.h"
#include "game/rules/ship_grid.h"

namespace game::sim {

namespace {

using G = GlobalVariables;

struct Cell {
  int y, x;
};

// The base sits where the default ship has it; guns take its row and the row in front,
// then the row behind; defences the two front rows. Centre first, then outwards.
constexpr Cell kBase{3, 2};
constexpr Cell kGunCells[] = {{2, 2}, {3, 1}, {3, 3}, {2, 1}, {2, 3}, {3, 0}, {3, 4},
                              {2, 0}, {2, 4}, {4, 2}, {4, 1}, {4, 3}, {4, 0}, {4, 4}};
constexpr Cell kDefenceCells[] = {{1, 2}, {1, 1}, {1, 3}, {0, 2}, {1, 0},
                                  {1, 4}, {0, 1}, {0, 3}, {0, 0}, {0, 4}};

bool is_gun(char type) {
  return type == 'A' || type == 'B';
}

// Against laser shields: what a laser's fire is worth (the shields take it until they break),
// and where a blast ranks among the guns (it breaks them): just ahead of a double fire gun.
constexpr float kLaserPastShields = 0.4f;
constexpr float kBlastAgainstShields = 1.0f;

// How much of a muzzle's fire reaches a ship ahead: all of a shot within a narrow fan of
// straight ahead, a quarter of one at 45 degrees (it meets a wide ship only at close range),
// none of those fired sideways or back. Measured against a wall of blocks with six guns of
// a kind: the octagon guns deal 0.18 and 0.19 of their power measure, the rest 0.6 to 1.2.
float reaching_share(float angle) {
  const float off = std::fabs(std::remainder(angle, 360.0f));
  return off <= 15.0f ? 1.0f : off <= 45.0f ? 0.25f : 0.0f;
}

}  // namespace

float reaching_power(const std::string& code, bool laser_shields) {
  const std::optional<PartCode> part = PartCode::of_entry(code);
  if (!part || !part->definition().gun) return 0.0f;
  const Gun& gun = *part->definition().gun;
  if (gun.muzzles.empty()) return 0.0f;
  const bool blast = gun.look && gun.look->tag == kTagLaserDefenceBlaster;
  const bool laser = gun.look && gun.look->kind == ShotKind::Beam && !blast;
  // The blast harms laser shields only: worth a place only against a ship that has them,
  // where it breaks them for the rest of the guns.
  if (blast) return laser_shields ? kBlastAgainstShields : 0.0f;
  float share = 0;
  for (const Muzzle& m : gun.muzzles)
    share += reaching_share(m.angle);
  // The power measure unrounded, so that near guns keep their order.
  const PartDefinition& p = part->definition();
  float power = static_cast<float>(p.shots.value_or(0) * p.strength.value_or(0)) /
                shot_period(p.speed.value_or(0.0f)) * share /
                static_cast<float>(gun.muzzles.size());
  // Laser shields stop beams until they break, and let fireballs through.
  if (laser && laser_shields) power *= kLaserPastShields;
  return power;
}

bool has_laser_shields(const std::vector<std::string>& enemy) {
  for (const std::string& c : enemy) {
    const std::optional<PartCode> part = PartCode::of_entry(c);
    if (part && part->definition().shield && part->definition().shield->tag == kTagLaserDefence)
      return true;
  }
  return false;
}

namespace {

// Shields first, as they cover their neighbours, then by defence, anti-lasers (which cut
// the enemy's beams) before healers.
float defence_rank(const std::string& code) {
  const float defence = G::Get_ship_defence({code});
  switch (code[0]) {
    case 'E':
      return 1000 + defence;
    case 'C':
      return 5;
    case 'H':
      return 1;
    default:
      return defence;
  }
}

}  // namespace

BuiltShip build_ship(const std::vector<std::string>& owned, const std::vector<std::string>& enemy) {
  const bool laser_shields = has_laser_shields(enemy);
  std::vector<std::string> guns, defences;
  for (const std::string& c : owned) {
    if (c.size() < 2 || c[0] == 'o' || c[0] == 'O') continue;
    const std::string up = part_code(c) + "^";
    (is_gun(c[0]) ? guns : defences).push_back(up);
  }
  std::stable_sort(guns.begin(), guns.end(),
                   [laser_shields](const std::string& a, const std::string& b) {
                     return reaching_power(a, laser_shields) > reaching_power(b, laser_shields);
                   });
  std::stable_sort(
      defences.begin(), defences.end(),
      [](const std::string& a, const std::string& b) { return defence_rank(a) > defence_rank(b); });

  BuiltShip out;
  out.ship = ShipGrid(G::ShipMaxSizeY, G::ShipMaxSizeX, std::string(kEmptyCell));
  out.ship(kBase.y, kBase.x) = "o0^";
  auto place = [&](std::vector<std::string>& parts, std::span<const Cell> own,
                   std::span<const Cell> other) {
    size_t next = 0;
    for (std::span<const Cell> cells : {own, other})
      for (const Cell& cell : cells)
        if (next < parts.size() && out.ship(cell.y, cell.x) == kEmptyCell)
          out.ship(cell.y, cell.x) = parts[next++];
    parts.erase(parts.begin(), parts.begin() + static_cast<long>(next));
  };
  // Each kind first in its own cells, so neither crowds the other out.
  std::vector<std::string> guns_first(
      guns.begin(), guns.begin() + static_cast<long>(std::min(guns.size(), std::size(kGunCells))));
  std::vector<std::string> defences_first(
      defences.begin(),
      defences.begin() + static_cast<long>(std::min(defences.size(), std::size(kDefenceCells))));
  guns.erase(guns.begin(), guns.begin() + static_cast<long>(guns_first.size()));
  defences.erase(defences.begin(), defences.begin() + static_cast<long>(defences_first.size()));
  place(guns_first, kGunCells, kGunCells);
  place(defences_first, kDefenceCells, kDefenceCells);
  // Then what is left spills over, guns before defences.
  place(guns, kGunCells, kDefenceCells);
  place(defences, kDefenceCells, kGunCells);
  out.storage = guns;
  out.storage.insert(out.storage.end(), defences.begin(), defences.end());
  return out;
}

std::vector<std::string> ship_parts(const ShipGrid& ship) {
  std::vector<std::string> out;
  for (int y = 0; y < ship.rows(); ++y)
    for (int x = 0; x < ship.cols(); ++x)
      if (ship(y, x) != kEmptyCell && ship(y, x)[0] != 'o') out.push_back(ship(y, x));
  return out;
}

std::vector<std::string> ship_codes(const ShipGrid& ship) {
  std::vector<std::string> out;
  for (int y = 0; y < ship.rows(); ++y)
    for (int x = 0; x < ship.cols(); ++x)
      if (ship(y, x) != kEmptyCell) out.push_back(ship(y, x));
  return out;
}

}  // namespace game::sim
