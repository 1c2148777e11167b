/*
 * Decides one contact at a time, between the carrier of a hit component and whatever entered its
 * trigger, and checks the verdict against a table. The rows of kRows become parameterised cases: a
 * case fills the four global status grids, parses the shot's name, resolves the contact, then
 * compares the sound, the spent flag, the grid, its new value and the outcome. The grids are read
 * back afterwards, so a write to the wrong one shows as well. A second, plain test runs a short
 * list of contacts with the asteroid and checks which side of the contact takes the damage.
 */
#include "game/battle/contact_rules.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "game/rules/global_variables.h"
#include "game/rules/object_names.h"
#include "tests/game/fresh_game_test.h"

namespace game {
namespace {

using Outcome = ContactOutcome;
using Grid = StatusGridKind;

// One contact and its verdict. For example, PlayerFire_3 with the tag laser meets a laser shield
// whose cell holds 50: the shot is spent, DefenceHit sounds and the enemy's active defence cell
// drops to 47.
struct Row {
  // Also turned into the test's name, so it has to stay unique after its spaces and punctuation
  // become underscores.
  const char* what;
  // The carrier of the hit component.
  const char* shot_tag;
  // parse_shot_name splits this into the fire name and the damage. The number after the underscore
  // is the strength: PlayerFire_3 takes a part from 4 to 1, and PlayerFire_0 is spent on a part
  // without lowering it.
  const char* shot_name;
  // True stands for a shot that was already used up by an earlier contact; such a shot must
  // neither damage a part nor cut a beam.
  bool spent_before;
  // What entered its trigger, and the value its cell holds in every status grid.
  const char* target_tag;
  // A part's name ends in its cell, row before column. The test fills just [2, 3] and [4, 1], so a
  // new row has to use one of these two positions if its hit is to lower a cell.
  const char* target_name;
  // Written to both cells of all four grids, whichever side the target is on.
  int before;
  // Expected.
  const char* sound;
  // Whether this contact uses the shot up, not whether the shot is used up by now: a shot spent
  // before the contact expects false here.
  bool spent;
  // The grid whose cell the hit lowers. None means that no cell may change, even when the shot is
  // spent or the outcome destroys a part, as with the asteroid.
  Grid grid;
  // The cell's value after the hit, which may fall below 0: a part at 1 hit by 3 holds -2. It is
  // not compared when the grid is None.
  int after;
  // What has to follow the contact. A destroyed enemy part brings a prize roll, while a destroyed
  // shield or player part does not.
  Outcome outcome;
};

// Player parts sit at [2, 3] of the 5 x 5 grid, enemy parts at [4, 1] of the 10 x 10 one.
const std::vector<Row> kRows = {
    {"own shot passes its own part", "fire", "PlayerFire_3", false, "player", "Player_A1^_2-3", 5,
     "", false, Grid::None, 5, Outcome::Nothing},
    {"own shot passes its own shield", "laser", "PlayerFire_3", false, "laser_defence",
     "Player_E1^_2-3", 50, "", false, Grid::None, 50, Outcome::Nothing},
    {"enemy shot passes an enemy part", "laser", "EnemyFire_3", false, "enemy", "Enemy_B0^_4-1", 5,
     "", false, Grid::None, 5, Outcome::Nothing},
    {"fireball passes a laser shield", "fire", "PlayerFire_1", false, "laser_defence",
     "Enemy_E1^_4-1", 50, "", false, Grid::None, 50, Outcome::Nothing},
    {"fireball lowers an ordinary shield", "fire", "PlayerFire_1", false, "defence",
     "Enemy_E0^_4-1", 25, "DefenceHit", true, Grid::EnemyActiveDefence, 24, Outcome::Nothing},
    {"laser is spent on a laser shield", "laser", "PlayerFire_3", false, "laser_defence",
     "Enemy_E1^_4-1", 50, "DefenceHit", true, Grid::EnemyActiveDefence, 47, Outcome::Nothing},
    {"blaster is spent harmlessly on a part", "laser_defence_blaster", "PlayerFire_25", false,
     "enemy", "Enemy_A1^_4-1", 3, "", true, Grid::None, 3, Outcome::Nothing},
    {"blaster passes an ordinary shield", "laser_defence_blaster", "PlayerFire_25", false,
     "defence", "Enemy_E0^_4-1", 25, "", false, Grid::None, 25, Outcome::Nothing},
    {"blaster lowers a laser shield by 25", "laser_defence_blaster", "PlayerFire_25", false,
     "laser_defence", "Enemy_E1^_4-1", 50, "DefenceHit", true, Grid::EnemyActiveDefence, 25,
     Outcome::Nothing},
    {"anti-laser cuts an enemy beam", "anti_laser", "PlayerFire_0", false, "laser", "EnemyFire_3",
     5, "", false, Grid::None, 5, Outcome::CutBeam},
    {"anti-laser cuts its own ship's beam", "anti_laser", "PlayerFire_0", false, "laser",
     "PlayerFire_3", 5, "", false, Grid::None, 5, Outcome::CutBeam},
    {"anti-laser is spent on the first enemy part", "anti_laser", "PlayerFire_0", false, "enemy",
     "Enemy_A1^_4-1", 3, "", true, Grid::None, 3, Outcome::Nothing},
    {"anti-laser on a laser shield: a hit without damage", "anti_laser", "PlayerFire_0", false,
     "laser_defence", "Enemy_E1^_4-1", 50, "DefenceHit", true, Grid::None, 50, Outcome::Nothing},
    {"anti-laser passes an ordinary shield", "anti_laser", "PlayerFire_0", false, "defence",
     "Enemy_E0^_4-1", 25, "", false, Grid::None, 25, Outcome::Nothing},
    {"anti-laser passes a fireball", "anti_laser", "PlayerFire_0", false, "fire", "EnemyFire_1", 5,
     "", false, Grid::None, 5, Outcome::Nothing},
    {"enemy anti-laser is spent on a player part", "anti_laser", "EnemyFire_0", false, "player",
     "Player_A1^_2-3", 3, "", true, Grid::None, 3, Outcome::Nothing},
    {"a hit that leaves the part standing", "fire", "PlayerFire_3", false, "enemy", "Enemy_A1^_4-1",
     4, "", true, Grid::EnemyPart, 1, Outcome::Nothing},
    {"enemy part at 1 hit by 3 holds -2 and goes with a prize roll", "laser", "PlayerFire_3", false,
     "enemy", "Enemy_A1^_4-1", 1, "", true, Grid::EnemyPart, -2, Outcome::DestroyPartWithPrize},
    {"player part destroyed, no prize", "fire", "EnemyFire_1", false, "player", "Player_A1^_2-3", 1,
     "", true, Grid::PlayerPart, 0, Outcome::DestroyPart},
    {"enemy base at 0 explodes before the win", "laser", "PlayerFire_3", false, "enemy",
     "Enemy_O0^_4-1", 3, "ShipExplosion", true, Grid::EnemyPart, 0, Outcome::Win},
    {"player base at 0: the loss, silently", "fire", "EnemyFire_1", false, "player",
     "Player_o0^_2-3", 1, "", true, Grid::PlayerPart, 0, Outcome::Loss},
    {"enemy shield at 0 drops no prize", "laser", "PlayerFire_3", false, "laser_defence",
     "Enemy_E1^_4-1", 3, "DefenceHit", true, Grid::EnemyActiveDefence, 0, Outcome::DestroyPart},
    {"player shield at 0 goes", "fire", "EnemyFire_1", false, "defence", "Player_E0^_2-3", 1,
     "DefenceHit", true, Grid::PlayerActiveDefence, 0, Outcome::DestroyPart},
    {"strength 0 is spent without damage", "fire", "PlayerFire_0", false, "enemy", "Enemy_A1^_4-1",
     3, "", true, Grid::None, 3, Outcome::Nothing},
    {"a spent shot's later contact does nothing", "laser", "PlayerFire_3", true, "enemy",
     "Enemy_A1^_4-1", 1, "", false, Grid::None, 1, Outcome::Nothing},
    {"a spent anti-laser cuts no beam", "anti_laser", "PlayerFire_0", true, "laser", "EnemyFire_3",
     5, "", false, Grid::None, 5, Outcome::Nothing},
    {"border stops everything", "fire", "PlayerFire_3", false, "border", "Border_top", 5, "", false,
     Grid::None, 5, Outcome::Nothing},
    {"prizes are ignored", "fire", "PlayerFire_3", false, "prise", "Enemy_A1^_4-1", 5, "", false,
     Grid::None, 5, Outcome::Nothing},
    {"a part name of two pieces ends the contact", "fire", "PlayerFire_3", false, "enemy",
     "Enemy_A1^", 5, "", false, Grid::None, 5, Outcome::Nothing},
    {"a position outside the grid changes nothing", "fire", "PlayerFire_3", false, "enemy",
     "Enemy_A1^_x-", 5, "", true, Grid::None, 5, Outcome::Nothing},
    // The asteroid carries the hit component too.
    {"asteroid destroys a player part at full defence", "astroid", "Astroid1", false, "player",
     "Player_A1^_2-3", 3, "", false, Grid::None, 3, Outcome::DestroyPart},
    {"asteroid destroys an enemy part with a prize roll", "astroid", "Astroid1", false, "enemy",
     "Enemy_A1^_4-1", 3, "", false, Grid::None, 3, Outcome::DestroyPartWithPrize},
    {"asteroid on an enemy shield: no prize", "astroid", "Astroid1", false, "defence",
     "Enemy_E0^_4-1", 25, "", false, Grid::None, 25, Outcome::DestroyPart},
    {"asteroid reaching the enemy base wins", "astroid", "Astroid1", false, "enemy",
     "Enemy_O0^_4-1", 10, "ShipExplosion", false, Grid::None, 10, Outcome::Win},
    {"asteroid reaching the player base loses", "astroid", "Astroid1", false, "player",
     "Player_o0^_2-3", 10, "ShipExplosion", false, Grid::None, 10, Outcome::Loss},
    {"asteroid passes shots", "astroid", "Astroid1", false, "fire", "PlayerFire_1", 5, "", false,
     Grid::None, 5, Outcome::Nothing},
    {"enemy shot absorbed by the asteroid", "fire", "EnemyFire_1", false, "astroid", "Astroid1", 5,
     "", true, Grid::None, 5, Outcome::Nothing},
    {"player shot spent on the asteroid", "fire", "PlayerFire_1", false, "astroid", "Astroid1", 5,
     "", true, Grid::None, 5, Outcome::Nothing},
};

// The row is the test's parameter, so the rows pass or fail separately and a broken rule is
// reported under its own name.
class ContactRules : public testing_support::FreshGameTest,
                     public ::testing::WithParamInterface<Row> {};

// Returns the global grid itself, not a copy, so the test both prepares and inspects the state
// that resolve_contact works on. The default branch stands for the enemy's active defence and
// would also catch None, so callers must not pass None.
StatusGrid& grid(Grid kind) {
  switch (kind) {
    case Grid::PlayerPart:
      return GlobalVariables::playerPartSts;
    case Grid::EnemyPart:
      return GlobalVariables::enemyPartSts;
    case Grid::PlayerActiveDefence:
      return GlobalVariables::playerActiveDefenceSts;
    default:
      return GlobalVariables::enemyActiveDefenceSts;
  }
}

TEST_P(ContactRules, DecideOneContact) {
  const Row& row = GetParam();
  // None is left out because grid() would map it to the enemy's active defence and visit that grid
  // twice.
  const std::vector<Grid> all = {Grid::PlayerPart, Grid::EnemyPart, Grid::PlayerActiveDefence,
                                 Grid::EnemyActiveDefence};
  // Both cells get the same value in every grid. Whichever cell the target's name points to, the
  // starting value is known, and so is that of the seven other cells.
  for (Grid g : all) {
    grid(g)(2, 3) = row.before;
    grid(g)(4, 1) = row.before;
  }
  ShotName id = parse_shot_name(row.shot_name);
  // The shot goes in as tag, fire name, damage and spent flag, the target as tag and name. The
  // order of the two sides matters: the first is the one that carries the hit component.
  ContactResult r = resolve_contact({row.shot_tag, id.fire_name, id.damage, row.spent_before},
                                    {row.target_tag, row.target_name});

  EXPECT_EQ(r.sound, row.sound);
  EXPECT_EQ(r.spent, row.spent);
  EXPECT_EQ(r.grid, row.grid);
  EXPECT_EQ(r.outcome, row.outcome);
  // Without a grid there is no new value to compare, so r.value is left unchecked.
  if (row.grid != Grid::None) {
    EXPECT_EQ(r.value, row.after);
  }
  // Adding the two cells spares the test from knowing which one was hit. When a shield goes from
  // 25 to 24, its grid must sum to 24 + 25 = 49 and the three others to 50. With None all four
  // must keep twice the starting value.
  for (Grid g : all) {
    int expected = g == row.grid ? row.after : row.before;
    EXPECT_EQ(grid(g)(2, 3) + grid(g)(4, 1), expected + row.before) << static_cast<int>(g);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, ContactRules, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& p) {
                           // A test's name may hold just letters, digits and underscores, so
                           // "ship's beam" becomes ship_s_beam.
                           std::string name;
                           // The cast in the loop matters, since isalnum is undefined for a
                           // negative char.
                           for (const char* c = p.param.what; *c; ++c)
                             name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           return name;
                         });

// Damage to the asteroid is reported apart from the status grids, because the asteroid can be on
// either side of the contact: hit by a shot, or carrying the hit component into a ship.
TEST(ContactRulesAsteroid, DamageGoesToTheAsteroidThatWasHit) {
  struct Case {
    const char* shot_tag;
    const char* shot_name;
    const char* target_tag;
    const char* target_name;
    // The side that holds the damaged asteroid: Target when a player's shot lands on it, Shot when
    // it runs into a part or shield itself, None when it takes no damage.
    AsteroidHitOn on;
    int damage;
    // True when a fireball or laser lands on the asteroid, even the enemy's shot that does it no
    // damage; false when the asteroid is the carrier.
    bool logged;
  };
  const Case cases[] = {
      {"fire", "PlayerFire_1", "astroid", "Astroid1", AsteroidHitOn::Target, 1, true},
      {"laser", "PlayerFire_3", "astroid", "Astroid1", AsteroidHitOn::Target, 3, true},
      {"fire", "EnemyFire_1", "astroid", "Astroid1", AsteroidHitOn::None, 0, true},
      {"astroid", "Astroid1", "enemy", "Enemy_A1^_4-1", AsteroidHitOn::Shot, 1, false},
      {"astroid", "Astroid1", "player", "Player_o0^_2-3", AsteroidHitOn::Shot, 1, false},
      {"astroid", "Astroid_4", "defence", "Enemy_E0^_4-1", AsteroidHitOn::Shot, 4, false},
      {"astroid", "Astroid1", "laser", "EnemyFire_3", AsteroidHitOn::None, 0, false},
      {"anti_laser", "PlayerFire_0", "astroid", "Astroid1", AsteroidHitOn::None, 0, false},
  };
  for (const Case& c : cases) {
    ShotName id = parse_shot_name(c.shot_name);
    ContactResult r = resolve_contact({c.shot_tag, id.fire_name, id.damage, false},
                                      {c.target_tag, c.target_name});
    // The cases share one test, so the message has to name the pair that failed.
    EXPECT_EQ(r.astroid_hit, c.on) << c.shot_name << " on " << c.target_name;
    EXPECT_EQ(r.asteroid_damage, c.damage) << c.shot_name << " on " << c.target_name;
    EXPECT_EQ(r.log_asteroid_hit, c.logged) << c.shot_name << " on " << c.target_name;
  }
}

}  // namespace
}  // namespace game
