/*
 * Asks for the current save problem text on start and on each update, and touches the label and
 * its strip only when that text changes.
 */
#include "game/persistence/save_problem_line.h"

#include "engine/ui/image.h"
#include "game/persistence/save_status.h"
#include "game/rules/scene_kit.h"

namespace game {

void SaveProblemLine::show() {
  const std::string line = save_problem_line();
  // The first call goes through even with an empty line, because shown_ starts empty too and would
  // look unchanged.
  if (!first_ && line == shown_) return;
  first_ = false;
  shown_ = line;
  if (engine::Text* t = text.get()) t->text = line;
  if (engine::Object* s = strip.get()) s->set_active(!line.empty());
}

engine::Object* save_problem_strip(engine::Scene& scene, engine::Object* canvas) {
  engine::Object* holder = scene_kit::element(scene, "SaveProblem", canvas, {0, -920}, {1080, 80});
  engine::Object* strip = scene_kit::element(scene, "SaveProblemStrip", holder, {0, 0}, {1080, 80});
  strip->add_component<engine::Image>("", engine::Color{110, 20, 30, 230})->raycast_target = false;
  engine::Object* text =
      scene_kit::label(scene, "TXT_save_problem", strip, "", {0, 0}, {1040, 80}, 30);
  // The component sits on the holder, so hiding the strip does not deactivate the object that runs
  // it.
  auto* line = holder->add_component<SaveProblemLine>();
  line->strip = strip;
  line->text = text->get_component<engine::Text>();
  strip->set_active(false);
  return holder;
}

}  // namespace game
