#include "game/battle/contact_rules.h"

#include <charconv>
#include <vector>

#include "game/battle/battle_names.h"
#include "game/data/global_variables.h"

namespace game {

FireIdentity read_fire_identity(std::string_view object_name) {
  FireIdentity id;
  size_t cut = object_name.find('_');
  if (cut == std::string_view::npos) {
    id.fire_name = std::string(object_name);
    id.fire_demage = 1;
    return id;
  }
  id.fire_name = std::string(object_name.substr(0, cut));
  std::string_view rest = object_name.substr(cut + 1);
  std::string_view piece = rest.substr(0, rest.find('_'));
  if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
  int value = 0;
  auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
  id.fire_demage =
      (ec == std::errc() && end == piece.data() + piece.size() && !piece.empty()) ? value : 0;
  return id;
}

namespace {

bool is_part_tag(std::string_view tag) {
  return tag == tags::kEnemy || tag == tags::kPlayer || is_shield_tag(tag);
}

bool is_shot_tag(std::string_view tag) {
  return tag == tags::kFire || tag == tags::kLaser || tag == tags::kLaserDefenceBlaster ||
         tag == tags::kAntiLaser;
}

bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

StatusGrid& grid_of(StatusGridKind kind) {
  switch (kind) {
    case StatusGridKind::PlayerPart:
      return GlobalVariables::playerPartSts;
    case StatusGridKind::EnemyPart:
      return GlobalVariables::enemyPartSts;
    case StatusGridKind::PlayerActiveDefence:
      return GlobalVariables::playerActiveDefenceSts;
    case StatusGridKind::EnemyActiveDefence:
    case StatusGridKind::None:
      break;
  }
  return GlobalVariables::enemyActiveDefenceSts;
}

}  // namespace

ContactResult resolve_contact(const ContactShot& shot, const ContactTarget& target) {
  ContactResult r;
  // A shot disarmed by its first contact of a physics step ignores the others of that step:
  // otherwise one shot would damage a shield and the part behind it.
  if (shot.spent) return r;
  if (target.tag == tags::kBorder) return r;

  const bool shield = is_shield_tag(target.tag);
  PartName part;
  if (is_part_tag(target.tag)) {
    auto read = read_part_name(target.name);
    if (!read) return r;
    part = *read;
    r.type = part.type;
    r.level = part.level;
    r.code = part.code;
  }
  if (target.tag == tags::kPrise) return r;

  // A ship's own parts do not react to its own shots.
  if (contains(shot.fire_name, names::kEnemyFire) && target.tag == tags::kEnemy) return r;
  if (contains(shot.fire_name, names::kPlayerFire) && target.tag == tags::kPlayer) return r;

  if (shot.tag == tags::kAntiLaser && target.tag != tags::kLaserDefence) {
    if (target.tag == tags::kLaser) {
      r.outcome = ContactOutcome::CutBeam;
    } else if (target.tag == tags::kPlayer || target.tag == tags::kEnemy) {
      r.spent = true;
    }
    return r;
  }
  if (is_shot_tag(target.tag)) return r;  // shots pass through one another

  if (shot.tag == tags::kAstroid) {
    if (target.name == names::kPlayerFire || target.name == names::kEnemyFire) return r;
    r.astroid_hit = AstroidHitOn::Shot;
    r.astroid_damage = shot.fire_demage;
    if (part.type == "o") {
      r.sound = cues::kShipExplosion;
      r.outcome = ContactOutcome::Loss;
    } else if (part.type == "O") {
      r.sound = cues::kShipExplosion;
      r.outcome = ContactOutcome::Win;
    } else if (part.ship == names::kEnemy && !shield) {
      r.outcome = ContactOutcome::DestroyPartWithPrize;
    } else {
      // A shield drops no prize, as with a shot: else one shield part could drop two.
      r.outcome = ContactOutcome::DestroyPart;
    }
    return r;
  }

  if (target.tag == tags::kAstroid) {
    r.log_astroid_hit = true;
    r.spent = true;
    // Enemy shots are absorbed without harming it.
    if (shot.fire_name != names::kEnemyFire) {
      r.astroid_hit = AstroidHitOn::Target;
      r.astroid_damage = shot.fire_demage;
    }
    return r;
  }

  const bool enemy_shot_on_player =
      shot.fire_name == names::kEnemyFire && part.ship == names::kPlayer;
  const bool player_shot_on_enemy =
      shot.fire_name == names::kPlayerFire && part.ship == names::kEnemy;
  if (!enemy_shot_on_player && !player_shot_on_enemy) return r;

  // Fireballs pass through laser shields, laser blasts through ordinary shields.
  if (target.tag == tags::kLaserDefence && shot.tag == tags::kFire) return r;
  if (target.tag == tags::kDefence && shot.tag == tags::kLaserDefenceBlaster) return r;
  if (shield) r.sound = cues::kDefenceHit;
  r.spent = true;
  if (shot.fire_demage == 0) return r;

  const bool player = part.ship == names::kPlayer;
  StatusGridKind kind;
  if (shield) {
    kind = player ? StatusGridKind::PlayerActiveDefence : StatusGridKind::EnemyActiveDefence;
  } else {
    if (shot.tag == tags::kLaserDefenceBlaster) return r;  // laser blasts do not harm parts
    kind = player ? StatusGridKind::PlayerPart : StatusGridKind::EnemyPart;
  }
  StatusGrid& grid = grid_of(kind);
  // A position outside the ship's grid can only come from a malformed name.
  if (!grid.contains(part.y, part.x)) return r;
  r.grid = kind;
  r.y = part.y;
  r.x = part.x;
  grid(part.y, part.x) -= shot.fire_demage;
  r.value = grid(part.y, part.x);
  if (r.value > 0) return r;

  if (player) {
    // The loss plays its own sounds.
    r.outcome = part.type == "o" ? ContactOutcome::Loss : ContactOutcome::DestroyPart;
  } else if (part.type == "O") {
    r.sound = cues::kShipExplosion;
    r.outcome = ContactOutcome::Win;
  } else {
    r.outcome = shield ? ContactOutcome::DestroyPart : ContactOutcome::DestroyPartWithPrize;
  }
  return r;
}

}  // namespace game
