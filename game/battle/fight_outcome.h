#pragma once

namespace game {

// How a fight ends, on the game state. A destroyed enemy is a win: it waits for the falling
// prizes and the asteroid, then moves what was caught into storage and opens the next level,
// and it is kept whole (stars recorded, game saved) however the fight is left. A destroyed
// player ship is a loss, unless the enemy fell first; one revive can take it back. The
// battle controller shows each step in the scene.
class FightOutcome {
 public:
  // A fight of `level` begins (also again in place): every latch open, nothing caught, no
  // pause. Until then, as in a fight the start-up refused, nothing here acts.
  void open(int level);
  bool opened() const { return opened_; }
  // The level this fight plays; `level` names the next one once it is won.
  int level() const { return level_; }

  // Whether a win may still go on: an opened fight that has not ended.
  bool may_win() const;
  // A win's first stage: true once per fight, when the enemy ship goes now.
  bool enemy_falls();
  // A win's second stage, once nothing falls any more: what was caught joins the storage,
  // marked new, and the next level opens. True when the win is declared by this call.
  bool declare_win();

  // Whether a loss may still come: an opened fight neither ended nor won.
  bool may_lose() const;
  // A loss's first stage: true once, when the player's ship goes now; what was caught in
  // the fight is lost.
  bool player_falls();

  // Whether the fight is still being fought: opened, neither ship destroyed, not ended.
  bool fighting() const;

  // A won fight that is left: its win declared now if it still waited for prizes (those
  // still falling are not caught). True, once, when its stars are to be recorded and the
  // game saved now.
  bool keep_win();
  // True the first time the win's stars are asked for, by the win panel or by keep_win.
  bool stars_due();
  // The stars a win earns, recorded as the level's best (they never go down); two log lines
  // tell the index written and the length of the list.
  static int record_stars(int child_count, int total_ship_parts, bool revive_used);

  // A revive continues a lost fight, paused until the new ship is built.
  static void revive();

 private:
  bool opened_ = false;
  int level_ = 0;
  bool win_declared_ = false;
  bool win_kept_ = false;
};

}  // namespace game
