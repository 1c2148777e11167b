#pragma once

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/camera.h"
#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_geometry.h"
#include "engine/ui/scroll_view.h"

namespace engine {

// A rectangle of the screen (logical pixels, origin top left, y down), edges included.
struct ScreenClip {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool contains(Vec2 p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
  bool empty() const { return x1 <= x0 || y1 <= y0; }
};

// One object as the interface walk meets it.
struct InterfaceStep {
  Object* object = nullptr;
  float alpha = 1;                 // the opacity groups it lies in (its own too), multiplied
  bool catches_hits = true;        // no opacity group it lies in stops hits
  std::optional<ScreenClip> clip;  // where the scroll views above it let it show
  bool in_canvas = false;          // it lies in an interface (a canvas on it or above it)
};

// The one order of the interface, for drawing and for pointer hits alike, so that what is
// drawn on top is what is hit: active objects depth first (a parent before its children,
// later siblings after, so on top of, earlier ones); a canvas that overrides sorting is
// taken out with its subtree and walked after the rest, lowest sorting order first (canvases
// inside it likewise after it); opacity groups multiply their alpha and may stop hits for
// their subtree; a scroll view clips what lies under it; a subtree whose clip is empty is
// skipped. `visit(const InterfaceStep&)` returns whether to walk into the object's children.
template <typename Visit>
void walk_interface(Object& root, const Camera& camera, Visit&& visit);

namespace interface_walk {

struct Deferred {
  Object* object;
  float alpha;
  bool catches_hits;
  int order;
};

inline ScreenClip screen_bounds(Object* object, const Camera& camera) {
  ScreenClip c{1e30f, 1e30f, -1e30f, -1e30f};
  for (Vec2 w : world_corners(object)) {
    const Vec2 s = camera.world_to_screen(w);
    c.x0 = std::min(c.x0, s.x);
    c.y0 = std::min(c.y0, s.y);
    c.x1 = std::max(c.x1, s.x);
    c.y1 = std::max(c.y1, s.y);
  }
  return c;
}

inline ScreenClip intersect(const std::optional<ScreenClip>& a, const ScreenClip& b) {
  if (!a) return b;
  return {std::max(a->x0, b.x0), std::max(a->y0, b.y0), std::min(a->x1, b.x1),
          std::min(a->y1, b.y1)};
}

template <typename Visit>
void walk(Object* object, const Camera& camera, InterfaceStep step, bool top,
          std::vector<Deferred>& deferred, Visit& visit) {
  if (!object->active_self()) return;
  if (auto* canvas = object->get_component<Canvas>(); canvas && canvas->enabled()) {
    if (!top && canvas->override_sorting) {
      deferred.push_back({object, step.alpha, step.catches_hits, canvas->sorting_order});
      return;
    }
    step.in_canvas = true;
  }
  if (auto* group = object->get_component<CanvasGroup>(); group && group->enabled()) {
    step.alpha *= group->alpha;
    step.catches_hits = step.catches_hits && group->blocks_raycasts;
  }
  if (step.clip && step.clip->empty()) return;
  step.object = object;
  if (!visit(std::as_const(step))) return;
  if (auto* scroll = object->get_component<ScrollView>(); scroll && scroll->enabled())
    step.clip = intersect(step.clip, screen_bounds(object, camera));
  for (Object* child : object->children())
    walk(child, camera, step, false, deferred, visit);
}

}  // namespace interface_walk

template <typename Visit>
void walk_interface(Object& root, const Camera& camera, Visit&& visit) {
  std::vector<interface_walk::Deferred> deferred;
  interface_walk::walk(&root, camera, InterfaceStep{}, true, deferred, visit);
  while (!deferred.empty()) {
    auto round = std::move(deferred);
    deferred.clear();
    std::stable_sort(round.begin(), round.end(),
                     [](const auto& a, const auto& b) { return a.order < b.order; });
    for (const auto& d : round) {
      InterfaceStep step;
      step.alpha = d.alpha;
      step.catches_hits = d.catches_hits;
      interface_walk::walk(d.object, camera, step, true, deferred, visit);
    }
  }
}

}  // namespace engine
