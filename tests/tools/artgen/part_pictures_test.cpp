// The part pictures against the part table: one picture per row, and each shaped block drawn
// along the outline it collides with in a fight.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "game/rules/part_definitions.h"
#include "tools/artgen/pictures.h"

namespace artgen {
namespace {

using engine::Vec2;

// The points along SVG path data made of M, L, A (circular arcs, no rotation) and Z, arcs
// cut into short chords, in the path's own frame.
std::vector<Vec2> path_points(const std::string& path) {
  std::vector<Vec2> points;
  std::istringstream in(path);
  char command = 0;
  while (in >> command) {
    if (command == 'Z') break;
    if (command == 'M' || command == 'L') {
      double x = 0, y = 0;
      in >> x >> y;
      points.push_back({static_cast<float>(x), static_cast<float>(y)});
      continue;
    }
    EXPECT_EQ(command, 'A') << path;
    double rx = 0, ry = 0, rotation = 0, x = 0, y = 0;
    int large = 0, sweep = 0;
    in >> rx >> ry >> rotation >> large >> sweep >> x >> y;
    EXPECT_EQ(rx, ry) << path;
    EXPECT_EQ(rotation, 0) << path;
    // The centre from the two ends, as SVG finds it.
    const double x1 = points.back().x, y1 = points.back().y;
    const double hx = (x1 - x) / 2, hy = (y1 - y) / 2;
    const double d2 = hx * hx + hy * hy;
    const double root = std::sqrt(std::max(0.0, (rx * rx - d2) / d2)) * (large != sweep ? 1 : -1);
    const double cx = root * hy + (x1 + x) / 2, cy = -root * hx + (y1 + y) / 2;
    const double from = std::atan2(y1 - cy, x1 - cx);
    double turn = std::atan2(y - cy, x - cx) - from;
    if (sweep && turn < 0) turn += 2 * std::numbers::pi;
    if (!sweep && turn > 0) turn -= 2 * std::numbers::pi;
    for (int i = 1; i <= 64; ++i) {
      const double a = from + turn * i / 64;
      points.push_back(
          {static_cast<float>(cx + rx * std::cos(a)), static_cast<float>(cy + rx * std::sin(a))});
    }
  }
  return points;
}

bool inside(const std::vector<Vec2>& polygon, Vec2 p) {
  bool in = false;
  for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const Vec2 a = polygon[i], b = polygon[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

float distance_to_edge(const std::vector<Vec2>& polygon, Vec2 p) {
  float best = 1e9f;
  for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const Vec2 a = polygon[j], ab = polygon[i] - a;
    const float t = std::clamp((p - a).dot(ab) / ab.length_squared(), 0.0f, 1.0f);
    best = std::min(best, (p - (a + ab * t)).length());
  }
  return best;
}

TEST(PartPictures, OnePerRowOfThePartTableNamedByItsCode) {
  const std::vector<Picture> pictures = part_pictures();
  const auto parts = game::part_definitions();
  ASSERT_EQ(pictures.size(), parts.size());
  for (size_t i = 0; i < parts.size(); ++i)
    EXPECT_EQ(pictures[i].name, parts[i].code());
}

// A picture is 100 x 100 with y down and the block 88 wide; a collision outline is centred
// with y up. Away from the edges (where the collider's chords cut the curves, up to 3.4
// units on the round cap) every point is inside both or outside both, so a picture cut
// away where the block still stops shots, or drawn mirrored, fails.
TEST(PartPictures, ShapedBlocksAreDrawnAlongTheOutlineTheyCollideWith) {
  int shaped = 0;
  for (const game::PartDefinition& part : game::part_definitions()) {
    if (!part.hull.shaped()) continue;
    ++shaped;
    std::vector<Vec2> drawn = path_points(shaped_block_outline(part.level));
    for (Vec2& p : drawn)
      p = {p.x - game::kPartCell / 2, game::kPartCell / 2 - p.y};
    const std::vector<Vec2> hull = game::outline_points(part.hull.outline);
    int differ = 0, checked = 0;
    for (float y = -49.5f; y < 50; y += 1)
      for (float x = -49.5f; x < 50; x += 1) {
        const Vec2 p{x, y};
        if (distance_to_edge(drawn, p) < 3.5f || distance_to_edge(hull, p) < 3.5f) continue;
        ++checked;
        if (inside(drawn, p) != inside(hull, p)) ++differ;
      }
    EXPECT_EQ(differ, 0) << part.code();
    EXPECT_GT(checked, 5000) << part.code();
  }
  EXPECT_EQ(shaped, 9);
}

}  // namespace
}  // namespace artgen
