#include "engine/physics/polygon_collider.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float cross(Vec2 a, Vec2 b, Vec2 c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

float signed_area(const std::vector<Vec2>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Vec2& u = p[i];
    const Vec2& v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return a / 2;
}

bool convex(const std::vector<Vec2>& p) {
  for (size_t i = 0; i < p.size(); ++i)
    if (cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) < 0) return false;
  return true;
}

bool inside_triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

// Ear clipping of a counter-clockwise simple polygon.
void triangulate(std::vector<Vec2> p, std::vector<ShapePiece>& out) {
  while (p.size() > 3) {
    bool clipped = false;
    for (size_t i = 0; i < p.size(); ++i) {
      size_t ia = (i + p.size() - 1) % p.size(), ic = (i + 1) % p.size();
      Vec2 a = p[ia], b = p[i], c = p[ic];
      if (cross(a, b, c) <= 0) continue;
      bool empty = true;
      for (size_t j = 0; j < p.size() && empty; ++j)
        if (j != ia && j != i && j != ic && inside_triangle(p[j], a, b, c)) empty = false;
      if (!empty) continue;
      ShapePiece t;
      t.points = {a, b, c};
      out.push_back(std::move(t));
      p.erase(p.begin() + static_cast<long>(i));
      clipped = true;
      break;
    }
    // Not a simple polygon: keep what was found rather than loop forever.
    if (!clipped) return;
  }
  ShapePiece t;
  t.points = p;
  out.push_back(std::move(t));
}

}  // namespace

void PolygonCollider::make_shapes(const Mapper& m, std::vector<ShapePiece>& out) const {
  if (points.size() < 3) return;
  std::vector<Vec2> mapped;
  mapped.reserve(points.size());
  for (Vec2 p : points)
    mapped.push_back(m(offset + p));
  if (signed_area(mapped) < 0) std::reverse(mapped.begin(), mapped.end());
  if (mapped.size() <= 8 && convex(mapped)) {
    ShapePiece s;
    s.points = std::move(mapped);
    out.push_back(std::move(s));
    return;
  }
  triangulate(std::move(mapped), out);
}

void PolygonCollider::signature(std::vector<float>& out) const {
  out.push_back(offset.x);
  out.push_back(offset.y);
  for (Vec2 p : points) {
    out.push_back(p.x);
    out.push_back(p.y);
  }
}

}  // namespace engine
