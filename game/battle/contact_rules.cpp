#include "game/battle/contact_rules.h"

#include "game/rules/global_variables.h"
#include "game/rules/object_names.h"

namespace game {

bool is_shield_tag(std::string_view tag) {
  return tag == kTagDefence || tag == kTagLaserDefence;
}

namespace {

bool is_part_tag(std::string_view tag) {
  return tag == kTagEnemy || tag == kTagPlayer || is_shield_tag(tag);
}

bool is_shot_tag(std::string_view tag) {
  return tag == kTagFire || tag == kTagLaser || tag == kTagLaserDefenceBlaster ||
         tag == kTagAntiLaser;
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

// The asteroid strikes a part, a shield or a base: it destroys it whatever is left of it.
void asteroid_strikes(const ContactShot& shot, const PartObjectName& part, bool shield,
                      ContactResult& r) {
  r.astroid_hit = AsteroidHitOn::Shot;
  r.asteroid_damage = shot.fire_demage;
  if (r.type == "o") {
    r.sound = "ShipExplosion";
    r.outcome = ContactOutcome::Loss;
  } else if (r.type == "O") {
    r.sound = "ShipExplosion";
    r.outcome = ContactOutcome::Win;
  } else if (part.ship == kShipEnemy && !shield) {
    r.outcome = ContactOutcome::DestroyPartWithPrize;
  } else {
    // A shield drops no prize, as with a shot: else one shield part could drop two.
    r.outcome = ContactOutcome::DestroyPart;
  }
}

// A shot is spent on the asteroid; enemy shots are absorbed without harming it.
void shot_meets_asteroid(const ContactShot& shot, ContactResult& r) {
  r.log_asteroid_hit = true;
  r.spent = true;
  if (shot.fire_name != kEnemyFire) {
    r.astroid_hit = AsteroidHitOn::Target;
    r.asteroid_damage = shot.fire_demage;
  }
}

// A shot of one ship on a part or shield of the other.
void shot_hits_part(const ContactShot& shot, const ContactTarget& target,
                    const PartObjectName& part, bool shield, ContactResult& r) {
  // Fireballs pass through laser shields, laser blasts through ordinary shields.
  if (target.tag == kTagLaserDefence && shot.tag == kTagFire) return;
  if (target.tag == kTagDefence && shot.tag == kTagLaserDefenceBlaster) return;
  if (shield) r.sound = "DefenceHit";
  r.spent = true;
  if (shot.fire_demage == 0) return;

  const bool player = part.ship == kShipPlayer;
  StatusGridKind kind;
  if (shield) {
    kind = player ? StatusGridKind::PlayerActiveDefence : StatusGridKind::EnemyActiveDefence;
  } else {
    if (shot.tag == kTagLaserDefenceBlaster) return;  // laser blasts do not harm parts
    kind = player ? StatusGridKind::PlayerPart : StatusGridKind::EnemyPart;
  }
  StatusGrid& grid = grid_of(kind);
  // A position outside the ship's grid can only come from a malformed name.
  if (!part.in_grid(grid.rows(), grid.cols())) return;
  r.grid = kind;
  r.y = part.y;
  r.x = part.x;
  grid(part.y, part.x) -= shot.fire_demage;
  r.value = grid(part.y, part.x);
  if (r.value > 0) return;

  if (player) {
    // The loss plays its own sounds.
    r.outcome = r.type == "o" ? ContactOutcome::Loss : ContactOutcome::DestroyPart;
  } else if (r.type == "O") {
    r.sound = "ShipExplosion";
    r.outcome = ContactOutcome::Win;
  } else {
    r.outcome = shield ? ContactOutcome::DestroyPart : ContactOutcome::DestroyPartWithPrize;
  }
}

}  // namespace

ContactResult resolve_contact(const ContactShot& shot, const ContactTarget& target) {
  ContactResult r;
  // A shot disarmed by its first contact of a physics step ignores the others of that step:
  // otherwise one shot would damage a shield and the part behind it.
  if (shot.spent) return r;
  if (target.tag == kTagBorder) return r;

  const bool shield = is_shield_tag(target.tag);
  const bool part_tag = is_part_tag(target.tag);
  PartObjectName read_here;
  if (part_tag && !target.part) read_here = parse_part_object_name(target.name);
  const PartObjectName& part = part_tag && target.part ? *target.part : read_here;
  if (part_tag) {
    if (!part.valid) return r;
    r.type = part.type();
    r.level = part.level();
    r.code = part.cell;
  }
  if (target.tag == kTagPrise) return r;

  // A ship's own parts do not react to its own shots.
  if (contains(shot.fire_name, kEnemyFire) && target.tag == kTagEnemy) return r;
  if (contains(shot.fire_name, kPlayerFire) && target.tag == kTagPlayer) return r;

  if (shot.tag == kTagAntiLaser && target.tag != kTagLaserDefence) {
    if (target.tag == kTagLaser) {
      r.outcome = ContactOutcome::CutBeam;
    } else if (target.tag == kTagPlayer || target.tag == kTagEnemy) {
      r.spent = true;
    }
    return r;
  }
  if (is_shot_tag(target.tag)) return r;  // shots pass through one another

  if (shot.tag == kTagAstroid) {
    if (target.name != kPlayerFire && target.name != kEnemyFire)
      asteroid_strikes(shot, part, shield, r);
    return r;
  }
  if (target.tag == kTagAstroid) {
    shot_meets_asteroid(shot, r);
    return r;
  }
  const bool enemy_shot_on_player = shot.fire_name == kEnemyFire && part.ship == kShipPlayer;
  const bool player_shot_on_enemy = shot.fire_name == kPlayerFire && part.ship == kShipEnemy;
  if (enemy_shot_on_player || player_shot_on_enemy) shot_hits_part(shot, target, part, shield, r);
  return r;
}

}  // namespace game
