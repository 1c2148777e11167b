#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game {

// Tags that decide what a contact in the battle does.
namespace tags {
inline constexpr std::string_view kPlayer = "player";
inline constexpr std::string_view kEnemy = "enemy";
inline constexpr std::string_view kDefence = "defence";
inline constexpr std::string_view kLaserDefence = "laser_defence";
inline constexpr std::string_view kActiveDefence = "active_defence";
inline constexpr std::string_view kFire = "fire";
inline constexpr std::string_view kLaser = "laser";
inline constexpr std::string_view kLaserDefenceBlaster = "laser_defence_blaster";
inline constexpr std::string_view kAntiLaser = "anti_laser";
inline constexpr std::string_view kAstroid = "astroid";
inline constexpr std::string_view kPrise = "prise";
inline constexpr std::string_view kPriseCollected = "prise_collected";
inline constexpr std::string_view kBorder = "border";
}  // namespace tags

namespace names {
inline constexpr std::string_view kPlayer = "Player";
inline constexpr std::string_view kEnemy = "Enemy";
inline constexpr std::string_view kPlayerFire = "PlayerFire";
inline constexpr std::string_view kEnemyFire = "EnemyFire";
inline constexpr std::string_view kHealthBarRed = "HealthBar_Red";
inline constexpr std::string_view kHealthBar = "HealthBar";
inline constexpr std::string_view kPrisePart = "prise_part";
inline constexpr std::string_view kAstroidPrize = "Astroid_D1^";
inline constexpr std::string_view kAstroidPrizeCode = "D1";
inline constexpr std::string_view kExplosionPurple = "Explosion_Purple";
}  // namespace names

// Sound cues of the battle controller.
namespace cues {
inline constexpr std::string_view kPartExplosion = "PartExplosion";
inline constexpr std::string_view kShipExplosion = "ShipExplosion";
inline constexpr std::string_view kDefenceHit = "DefenceHit";
inline constexpr std::string_view kPrise = "prise";
}  // namespace cues

inline bool is_shield_tag(std::string_view tag) {
  return tag == tags::kDefence || tag == tags::kLaserDefence;
}

// A part object's name read back: ship + "_" + cell code + "_" + y + "-" + x, such as
// Enemy_A1^_2-3. Digits that are missing or not digits read as -1.
struct PartName {
  std::string ship;
  std::string code;
  std::string type;  // the code's first character
  int level = 0;
  int y = -1, x = -1;
};
// Absent when the name has fewer than three "_"-separated pieces.
std::optional<PartName> read_part_name(std::string_view name);

}  // namespace game
