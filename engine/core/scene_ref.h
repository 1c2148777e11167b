#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace engine {

// A controller's reference to an object of its scene (or a component on it), declared once
// with the object's name:
//
//   engine::SceneRef<engine::Text> TXT_player_ship_power{this, "TXT_player_ship_power"};
//
// When the scene's build has returned, every SceneRef not set by hand is pointed at the first
// object of the scene with that name (for a component type, that object's component); a
// name that finds nothing is misuse. A SceneRef is a Ref otherwise: it reads as absent once
// the object goes, and clones point into their own copy.
template <class T>
class SceneRef : public Ref<T> {
 public:
  SceneRef(Component* owner, const char* object_name) {
    const auto offset = reinterpret_cast<const char*>(this) - reinterpret_cast<const char*>(owner);
    owner->add_scene_ref_field({offset, object_name, &bind, &bound});
  }
  // A copy is a field of the copied component, whose list already names it.
  SceneRef(const SceneRef&) = default;
  SceneRef& operator=(const SceneRef&) = default;
  using Ref<T>::operator=;

 private:
  static bool bind(void* field, Object& named) {
    auto& ref = *static_cast<SceneRef*>(field);
    if constexpr (std::is_same_v<T, Object>) {
      ref = &named;
    } else {
      ref = named.get_component<T>();
    }
    return ref.get() != nullptr;
  }
  static bool bound(const void* field) { return static_cast<const SceneRef*>(field)->get(); }
};

}  // namespace engine
