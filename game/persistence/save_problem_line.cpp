#include "game/persistence/save_problem_line.h"

#include "game/persistence/save_status.h"

namespace game {

void SaveProblemLine::show() {
  const std::string line = save_problem_line();
  if (!first_ && line == shown_) return;
  first_ = false;
  shown_ = line;
  if (engine::Text* t = text.get()) t->text = line;
  if (engine::Object* s = strip.get()) s->set_active(!line.empty());
}

}  // namespace game
