#include "game/persistence/save_status.h"

namespace game {

SaveStatus& save_status() {
  static SaveStatus status;
  return status;
}

void reset_save_status() {
  save_status() = SaveStatus{};
}

}  // namespace game
