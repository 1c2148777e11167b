#pragma once

#include <string>
#include <string_view>

namespace game {

// Shields of active-defence parts.
bool is_shield_tag(std::string_view tag);

// The carrier of the hit component at the moment of a contact: a shot, a beam or the
// asteroid.
struct ContactShot {
  std::string_view tag;  // "fire", "laser", "laser_defence_blaster", "anti_laser", "astroid"
  std::string_view fire_name;
  int fire_demage = 0;
  // Its collider was disabled by an earlier contact of the same physics step.
  bool spent = false;
};

struct PartObjectName;

// The object whose collider entered the shot's trigger.
struct ContactTarget {
  std::string_view tag;
  std::string_view name;
  // The name as read when its ship was built (ShipPart); null: the name is read here.
  const PartObjectName* part = nullptr;
};

enum class StatusGridKind { None, PlayerPart, EnemyPart, PlayerActiveDefence, EnemyActiveDefence };

enum class AsteroidHitOn { None, Shot, Target };

enum class ContactOutcome {
  Nothing,
  CutBeam,               // the target beam is hidden and disarmed until it next shows
  DestroyPart,           // destroy_part on the target, with its explosion
  DestroyPartWithPrize,  // an enemy part: deactivated, the prize roll, then destroy_part
  Win,                   // NextLevel
  Loss,                  // PlayerLost
};

// What one contact does, in the order the hit component carries it out: the asteroid's own
// damage, the sound, the shot spent, the status grid lowered with its health bar redrawn,
// then the outcome.
struct ContactResult {
  bool log_asteroid_hit = false;
  AsteroidHitOn astroid_hit = AsteroidHitOn::None;
  int asteroid_damage = 0;
  std::string sound;  // "DefenceHit" or "ShipExplosion", played before the outcome
  bool spent = false;
  StatusGridKind grid = StatusGridKind::None;
  int y = 0, x = 0;
  int value = 0;  // the cell after the hit; may be below 0
  // The target as its name reads, for the health bar and the prize.
  std::string type;
  int level = 0;
  std::string code;
  ContactOutcome outcome = ContactOutcome::Nothing;
};

// Decides a contact and lowers the status grid of the game state it concerns. The
// asteroid's remaining defence is left to astroid_hit, which the caller runs as told.
ContactResult resolve_contact(const ContactShot& shot, const ContactTarget& target);

}  // namespace game
