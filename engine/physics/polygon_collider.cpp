#include "engine/physics/polygon_collider.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

float cross(Vec2 a, Vec2 b, Vec2 c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

float signed_area(const Vec2* p, size_t n) {
  float a = 0;
  for (size_t i = 0; i < n; ++i) {
    const Vec2& u = p[i];
    const Vec2& v = p[(i + 1) % n];
    a += u.x * v.y - v.x * u.y;
  }
  return a / 2;
}

bool convex(const Vec2* p, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) < 0) return false;
  return true;
}

bool inside_triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

ShapePiece triangle(Vec2 a, Vec2 b, Vec2 c) {
  ShapePiece t;
  t.points[0] = a;
  t.points[1] = b;
  t.points[2] = c;
  t.count = 3;
  return t;
}

// Ear clipping of a counter-clockwise simple polygon, the n corners from p, in place.
void triangulate(Vec2* p, size_t n, std::vector<ShapePiece>& out) {
  while (n > 3) {
    bool clipped = false;
    for (size_t i = 0; i < n; ++i) {
      size_t ia = (i + n - 1) % n, ic = (i + 1) % n;
      Vec2 a = p[ia], b = p[i], c = p[ic];
      if (cross(a, b, c) <= 0) continue;
      bool empty = true;
      for (size_t j = 0; j < n && empty; ++j)
        if (j != ia && j != i && j != ic && inside_triangle(p[j], a, b, c)) empty = false;
      if (!empty) continue;
      out.push_back(triangle(a, b, c));
      std::copy(p + i + 1, p + n, p + i);
      --n;
      clipped = true;
      break;
    }
    // Not a simple polygon: keep what was found rather than loop forever.
    if (!clipped) return;
  }
  out.push_back(triangle(p[0], p[1], p[2]));
}

}  // namespace

void PolygonCollider::make_shapes(const Mapper& m, std::vector<ShapePiece>& out) const {
  const size_t n = points_.size();
  if (n < 3) return;
  // The corners in the body's frame: in place for a polygon that can be one piece, in a list
  // of their own only for a larger one.
  std::array<Vec2, ShapePiece::kMaxPoints> few;
  std::vector<Vec2> many;
  if (n > few.size()) many.resize(n);
  Vec2* mapped = n > few.size() ? many.data() : few.data();
  for (size_t i = 0; i < n; ++i)
    mapped[i] = m(offset() + points_[i]);
  if (signed_area(mapped, n) < 0) std::reverse(mapped, mapped + n);
  if (n <= ShapePiece::kMaxPoints && convex(mapped, n)) {
    ShapePiece s;
    std::copy(mapped, mapped + n, s.points.begin());
    s.count = n;
    out.push_back(s);
    return;
  }
  triangulate(mapped, n, out);
}

void PolygonCollider::signature(std::vector<float>& out) const {
  out.push_back(offset().x);
  out.push_back(offset().y);
  for (Vec2 p : points_) {
    out.push_back(p.x);
    out.push_back(p.y);
  }
}

bool PolygonCollider::signature_is(const std::vector<float>& numbers) const {
  if (numbers.size() != 2 + 2 * points_.size() || numbers[0] != offset().x ||
      numbers[1] != offset().y)
    return false;
  for (size_t i = 0; i < points_.size(); ++i)
    if (numbers[2 + 2 * i] != points_[i].x || numbers[3 + 2 * i] != points_[i].y) return false;
  return true;
}

}  // namespace engine
