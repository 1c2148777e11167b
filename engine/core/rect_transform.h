#pragma once

#include "engine/core/math.h"

namespace engine {

class Object;

// The rectangle of an interface object. An object's local position follows from its anchored
// position within the parent's rectangle (or from the parent's origin when the parent has none).
// `size` is the size beyond what the anchors span: with anchor_min == anchor_max it is the size;
// with stretched anchors the parent's span is added.
class RectTransform {
 public:
  explicit RectTransform(Object& owner) : owner_(&owner) {}

  Vec2 size{100, 100};
  Vec2 anchor_min{0.5f, 0.5f};
  Vec2 anchor_max{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchored_position;

  Vec2 rect_size() const;
  float width() const { return rect_size().x; }
  float height() const { return rect_size().y; }
  // In the object's own space: the pivot sits at the origin.
  Rect local_rect() const;
  // Bounds of the rectangle's corners in world space.
  Rect world_rect() const;
  // Makes the rectangle exactly w x h whatever the anchors.
  void set_size(float w, float h);
  // Fills the parent's rectangle exactly.
  void stretch_to_parent();

  Object& owner() const { return *owner_; }

 private:
  friend class Object;
  friend class Scene;
  Object* owner_;
};

}  // namespace engine
