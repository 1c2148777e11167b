#pragma once

#include <optional>
#include <string>
#include <vector>

namespace game {

// A fixed-size two-dimensional array indexed (y, x): y the row from the top, x the column
// from the left. Ship grids and the status grids that shadow them share this shape.
template <typename T>
class Grid {
 public:
  Grid() = default;
  Grid(int rows, int cols, const T& fill = T{})
      : rows_(rows), cols_(cols), cells_(static_cast<size_t>(rows * cols), fill) {}

  int rows() const { return rows_; }
  int cols() const { return cols_; }
  bool contains(int y, int x) const { return y >= 0 && y < rows_ && x >= 0 && x < cols_; }

  // Callers check contains() first where an index comes from outside input.
  T& operator()(int y, int x) { return cells_[index(y, x)]; }
  const T& operator()(int y, int x) const { return cells_[index(y, x)]; }

  void fill(const T& value) { cells_.assign(cells_.size(), value); }

  bool operator==(const Grid&) const = default;

 private:
  size_t index(int y, int x) const { return static_cast<size_t>(y * cols_ + x); }

  int rows_ = 0;
  int cols_ = 0;
  std::vector<T> cells_;
};

// Cell codes of a ship; the player's grid always holds text ("   " when empty).
using ShipGrid = Grid<std::string>;
// The enemy's grid: a cell holds no text at all until the first level is loaded.
using EnemyShipGrid = Grid<std::optional<std::string>>;
// Remaining defence or shield points per cell.
using StatusGrid = Grid<int>;

}  // namespace game
