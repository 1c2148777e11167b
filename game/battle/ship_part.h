#pragma once

#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/rules/cell_code.h"
#include "game/rules/object_names.h"

namespace game {

// A part of a fight's ship (or its shield) as its name reads: put on it when the ship is
// built, with its ship, its cell field, its grid cell and its cell code typed, so that a
// contact or a healer reads them without going through the name again. A part renamed since
// (a base is named plainly again for a rebuild or a revive, and then reads as no part) is
// read again at the next look.
class ShipPart : public engine::ComponentOf<ShipPart> {
 public:
  // The reading of the object's name now; null for an object that no ship built.
  static const ShipPart* of(const engine::Object& o);

  const PartObjectName& name() const {
    refresh();
    return name_;
  }
  // Absent unless the cell field is a cell code of the part table.
  const std::optional<CellCode>& code() const {
    refresh();
    return code_;
  }

 private:
  void refresh() const;

  mutable std::string read_from_;
  mutable PartObjectName name_;
  mutable std::optional<CellCode> code_;
  mutable bool read_ = false;
};

// Puts the reading on a part just named by its ship's assembly (once; a base keeps its own).
void mark_ship_part(engine::Object& part);

}  // namespace game
