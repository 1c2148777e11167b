#include "game/battle/ship_part.h"

namespace game {

const ShipPart* ShipPart::of(const engine::Object& o) {
  return o.get_component<ShipPart>();
}

void ShipPart::refresh() const {
  const std::string& now = object()->name();
  if (read_ && now == read_from_) return;
  read_ = true;
  read_from_ = now;
  name_ = parse_part_object_name(now);
  code_ = name_.valid ? CellCode::parse(name_.cell) : std::nullopt;
}

void mark_ship_part(engine::Object& part) {
  if (!part.get_component<ShipPart>()) part.add_component<ShipPart>();
  // Read now, while the ship is built, rather than at its first contact.
  (void)ShipPart::of(part)->name();
}

}  // namespace game
