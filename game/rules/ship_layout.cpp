/*
 * Turns a ship grid into a flat list of cells with offsets, angles and picture names, ready for
 * building objects. Both public overloads run the same template; cell_text() hides whether a grid
 * stores plain or optional texts. The origin is settled first, then each cell is measured from it.
 */
#include "game/rules/ship_layout.h"

#include <optional>
#include <string_view>
#include <type_traits>

#include "game/rules/ship_grid.h"

namespace game {
namespace {

// Points at the cell's own text without copying it; null means an absent cell.
template <typename Cell>
const std::string* cell_text(const Cell& cell) {
  if constexpr (std::is_same_v<Cell, std::string>) {
    return &cell;
  } else {
    return cell ? &*cell : nullptr;
  }
}

template <typename T>
std::vector<ShipCellLayout> layout(const Grid<T>& grid, ShipLayoutOrigin origin,
                                   bool include_empty) {
  float centre_y = 0;
  float centre_x = 0;
  if (origin == ShipLayoutOrigin::Base) {
    const auto [base_y, base_x] = get_ShipBase("", grid);
    centre_y = static_cast<float>(base_y);
    centre_x = static_cast<float>(base_x);
  } else {
    // The middle may fall between cells: 5 rows give 2, 4 rows give 1.5.
    centre_y = static_cast<float>(grid.rows() - 1) / 2;
    centre_x = static_cast<float>(grid.cols() - 1) / 2;
  }
  std::vector<ShipCellLayout> cells;
  for (int y = 0; y < grid.rows(); ++y) {
    for (int x = 0; x < grid.cols(); ++x) {
      const std::string* text = cell_text(grid(y, x));
      const bool part = text && text->size() == 3 && *text != kEmptyCell;
      // When empty cells are asked for, a text of the wrong length is listed as an empty cell too.
      if (!part && !include_empty) continue;
      ShipCellLayout c;
      c.y = y;
      c.x = x;
      c.right = static_cast<float>(x) - centre_x;
      // Rows count downwards but `up` counts upwards, hence the reversed subtraction: with the
      // base in row 3, a part in row 2 gets 1.
      c.up = centre_y - static_cast<float>(y);
      if (part) {
        c.cell = *text;
        c.base = text->find_first_of("oO") != std::string::npos;
        c.angle = get_angle(std::string_view(*text).substr(2, 1));
        c.picture = "images/" + part_code(*text);
      } else {
        c.cell = std::string(kEmptyCell);
        c.empty = true;
      }
      cells.push_back(std::move(c));
    }
  }
  return cells;
}

}  // namespace

std::vector<ShipCellLayout> ship_layout(const ShipGrid& grid, ShipLayoutOrigin origin,
                                        bool include_empty) {
  return layout(grid, origin, include_empty);
}

std::vector<ShipCellLayout> ship_layout(const EnemyShipGrid& grid, ShipLayoutOrigin origin,
                                        bool include_empty) {
  return layout(grid, origin, include_empty);
}

}  // namespace game
