#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game {

// What a drop of a dragged part on a slot does. The editor applies the outcome to its scene
// objects; the decision needs nothing but tags, the part's code and a few counts.
enum class DropOutcome {
  Refused,       // back to its slot, with a message on the error line
  SentBack,      // back to its slot without a message
  Stored,        // into storage
  Deleted,       // removed from the ship
  PlacedOnShip,  // a storage part onto the ship
  Moved,         // to another cell of the same grid
  BuilderCopy,   // a copy of a palette part onto the grid, the palette part back
};

struct DropDecision {
  DropOutcome outcome = DropOutcome::SentBack;
  std::string message;  // for Refused

  bool operator==(const DropDecision&) const = default;
};

struct DropSituation {
  std::string_view slot_tag;  // "player", "enemy", "storage", "builder", "storage_delete"
  std::string_view part_tag;  // the dragged part's tag
  std::string_view code;      // the dragged part's cell code (a palette part: its part code)
  // Parts of the player's ship and of the enemy ship, a dragged one included.
  int player_parts = 0;
  int enemy_parts = 0;
  // The slot holds no part other than the dragged one (grid and storage slots).
  bool slot_free = true;
};

inline constexpr std::string_view kCantMoveBaseToStorage = "Can't move base to storage";
inline constexpr std::string_view kCantDeleteBase = "Can't delete base";
inline constexpr std::string_view kBaseNeedsExtraPart = "Base must have an extra part";

// A base is a part whose code holds "o" or "O".
bool is_base(std::string_view code);

// The rule for a drop. Anything that would leave two parts in one cell, a part drawn where
// its name says it is not, a code that is no cell code in storage, or a ship without its
// base or with fewer than two parts, sends the part back.
DropDecision decide_drop(const DropSituation& s);

// Whether an outcome changes the layout (and so is one step to undo).
bool changes_layout(DropOutcome outcome);

}  // namespace game
