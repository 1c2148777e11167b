#include "game/battle/ship_movement.h"

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/ui/event_system.h"
#include "engine/ui/pointer_handlers.h"
#include "game/rules/global_variables.h"

namespace game {

using engine::Input;
using engine::Vec2;

void ship_movement::start() {
  rotation = 0;
  body_ = object()->get_component<engine::Rigidbody>();
  audio_ = object()->get_component<engine::AudioSource>();
}

void ship_movement::visit_refs(engine::RefVisitor& v) {
  v(GF);
  v(body_);
  v(audio_);
}

void ship_movement::set_velocity(Vec2 v) {
  if (engine::Rigidbody* b = body_.get()) b->set_velocity(v);
}

bool ship_movement::aim(Vec2 screen) {
  touchPosition = scene().camera().screen_to_world(screen);
  direction = touchPosition - object()->position();
  if (direction.y > 0.8f * static_cast<float>(engine::Screen::height())) {
    if (!error_told_ && GF) GF->PlayAudio("Error");
    error_told_ = true;
    return false;
  }
  return true;
}

bool ship_movement::on_a_button(Vec2 screen) {
  engine::Object* hit = engine::EventSystem::get().raycast(scene(), screen);
  return engine::EventSystem::handler_object<engine::PointerClickHandler>(hit) != nullptr;
}

void ship_movement::Update_Ship_Movment() {
  if (GlobalVariables::game_paused) return;
  object()->set_rotation(rotation);
  if (GlobalVariables::player_destroyed || GlobalVariables::level_ended) return;

  // A ship with only its base (and its health bar) left has lost, unless the fight is
  // already won and only waits for its prizes. The wreck stays where it burns: a finger held
  // on the screen steers it no more, not even in this frame.
  if (object()->child_count() <= 1 && !GlobalVariables::enemy_destroyed && GF) {
    GF->PlayAudio("ShipExplosion", audio_.get());
    GF->PlayerLost();
    engine::Log::info("Player lost");
    return;
  }

  if (Input::touch_count() > 0) {
    const engine::Touch& touch = Input::touch(0);
    if (touch.phase == engine::TouchPhase::Began && on_a_button(touch.position))
      button_touch_ = touch.id;
    if (touch.id == button_touch_) {
      if (touch.ended()) button_touch_ = -1;
      return;
    }
    if (touch.phase == engine::TouchPhase::Began) error_told_ = false;
    const bool ended = touch.ended();
    if (aim(touch.position)) {
      set_velocity(direction * moveSpeed);
      steered = true;
    }
    if (ended) {
      set_velocity({0, 0});
      error_told_ = false;
    }
    return;
  }
  if (Input::mouse_went_down() && on_a_button(Input::mouse_position())) return;
  if (Input::mouse_went_down()) {
    // A press is a new point: it may be refused (and told so) again.
    error_told_ = false;
    if (aim(Input::mouse_position())) {
      set_velocity(direction * moveSpeed);
      steered = true;
    }
    return;
  }
  if (Input::mouse_went_up()) set_velocity({0, 0});
}

}  // namespace game
