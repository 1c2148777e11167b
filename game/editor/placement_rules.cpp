#include "game/editor/placement_rules.h"

#include "game/rules/object_names.h"

namespace game {
namespace {

DropDecision refused(std::string_view message) {
  return {DropOutcome::Refused, std::string(message)};
}
DropDecision outcome(DropOutcome o) {
  return {o, {}};
}

// Removing a part (to storage, the delete area or the palette) keeps the base and one more
// part on its ship. The count is that of the ship the part leaves: the enemy ship's for an
// enemy part, the player's for everything else (a move inside storage included).
std::optional<DropDecision> removal_refusal(const DropSituation& s, std::string_view base_msg) {
  if (is_base(s.code)) return refused(base_msg);
  const int ship_parts = s.part_tag == kTagEnemy ? s.enemy_parts : s.player_parts;
  if (ship_parts <= 2) return refused(kBaseNeedsExtraPart);
  return std::nullopt;
}

}  // namespace

bool is_base(std::string_view code) {
  return code.find_first_of("oO") != std::string_view::npos;
}

DropDecision decide_drop(const DropSituation& s) {
  const bool cell_code = s.code.size() == 3;
  if (s.slot_tag == kTagStorage) {
    // A palette part carries a part code, which storage cannot hold.
    if (s.part_tag == kTagBuilder) return outcome(DropOutcome::SentBack);
    if (auto r = removal_refusal(s, kCantMoveBaseToStorage)) return *r;
    if (!cell_code || !s.slot_free || s.part_tag == kTagEnemy)
      return outcome(DropOutcome::SentBack);
    return outcome(DropOutcome::Stored);
  }
  if (s.slot_tag == kTagStorageDelete) {
    // The palette is no ship: its parts stay on their slots.
    if (s.part_tag == kTagBuilder) return outcome(DropOutcome::SentBack);
    if (auto r = removal_refusal(s, kCantDeleteBase)) return *r;
    return outcome(DropOutcome::Deleted);
  }
  if (s.slot_tag == kTagBuilder) {
    if (s.part_tag != kTagPlayer && s.part_tag != kTagEnemy) return outcome(DropOutcome::SentBack);
    if (auto r = removal_refusal(s, kCantDeleteBase)) return *r;
    return outcome(DropOutcome::Deleted);
  }
  if (s.slot_tag == kTagPlayer || s.slot_tag == kTagEnemy) {
    if (!s.slot_free) return outcome(DropOutcome::SentBack);
    if (s.part_tag == kTagBuilder) {
      // The player's ship has its own base; an enemy base from the palette does not belong.
      if (s.slot_tag == kTagPlayer && is_base(s.code)) return outcome(DropOutcome::SentBack);
      return outcome(DropOutcome::BuilderCopy);
    }
    if (!cell_code) return outcome(DropOutcome::SentBack);
    if (s.slot_tag == kTagPlayer) {
      if (s.part_tag == kTagStorage) return outcome(DropOutcome::PlacedOnShip);
      if (s.part_tag == kTagPlayer) return outcome(DropOutcome::Moved);
    } else if (s.part_tag == kTagEnemy) {
      return outcome(DropOutcome::Moved);
    }
  }
  return outcome(DropOutcome::SentBack);
}

bool changes_layout(DropOutcome o) {
  return o != DropOutcome::Refused && o != DropOutcome::SentBack;
}

}  // namespace game
