/*
 * Ties a collider to its scene's physics: it is added when attached to an object and removed when
 * detached, and shape signatures are compared here by default.
 */
#include "engine/physics/collider.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/loose_shape.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

// The copy's link, index and count of changes start fresh rather than taking over the original's
// fixtures and body.
Collider::Collider(const Collider& o)
    : Component(o),
      reach_from(o.reach_from),
      reports_nearest_first(o.reports_nearest_first),
      is_trigger_(o.is_trigger_),
      offset_(o.offset_),
      category_(o.category_),
      mask_(o.mask_) {}

Collider::~Collider() = default;

void LooseShapesDeleter::operator()(LooseShapes* shapes) const {
  delete shapes;
}

bool Collider::signature_is(const std::vector<float>& numbers) const {
  // Memory kept from call to call: the physics asks every step.
  static std::vector<float> now;
  // The shapes append to the vector, so old numbers must go first; clear() keeps the memory.
  now.clear();
  signature(now);
  return now == numbers;
}

Rigidbody* Collider::attached_rigidbody() const {
  return object() ? object()->get_component_in_parent<Rigidbody>() : nullptr;
}

void Collider::on_attached() {
  object()->scene().physics().add(*this);
}

void Collider::on_detached() {
  if (object()->scene().has_physics()) object()->scene().physics().remove(*this);
}

}  // namespace engine
