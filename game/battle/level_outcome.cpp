#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/battle/data_box_text.h"
#include "game/battle/fight_outcome.h"
#include "game/battle/global_functions.h"
#include "game/battle/level_outcome_rules.h"
#include "game/battle/revive_countdown.h"
#include "game/persistence/save_and_load.h"
#include "game/rules/global_variables.h"
#include "game/rules/object_names.h"

namespace game {

using engine::Log;
using engine::Object;
using G = GlobalVariables;

namespace {

constexpr float kPanelDelay = 1;
constexpr float kReviveSeconds = 3;

// The ship's part objects: every child but its health bar. Taken first, as destroying them
// changes nothing until the frame ends but the caller may add children meanwhile.
std::vector<Object*> part_objects(Object* ship) {
  std::vector<Object*> parts;
  if (!ship) return parts;
  for (Object* child : ship->children())
    if (child->name() != kHealthBarName) parts.push_back(child);
  return parts;
}

// Children that stay past this frame.
int lasting_children(const Object* ship) {
  int n = 0;
  for (const Object* child : ship->children())
    if (!child->destroy_requested()) ++n;
  return n;
}

void set_root_collider(Object* ship, bool enabled) {
  if (!ship) return;
  if (auto* c = ship->get_component<engine::Collider>()) c->set_enabled(enabled);
}

void stop_ship(Object* ship) {
  if (!ship) return;
  if (auto* body = ship->get_component<engine::Rigidbody>()) body->set_velocity({0, 0});
}

void set_shown(const engine::Ref<Object>& o, bool shown) {
  if (Object* p = o.get()) p->set_active(shown);
}

engine::Text* panel_text(const engine::Ref<Object>& panel, const char* name) {
  Object* o = panel ? panel->find_descendant(name) : nullptr;
  return o ? o->get_component<engine::Text>() : nullptr;
}

void save_progress() {
  save_and_load saver;
  saver.SaveFile();
}

// A destroyed ship: every part goes with its explosion, the base stops being hit and burns.
void wreck(globalFunctions& gf, Object* ship, bool stop) {
  for (Object* part : part_objects(ship))
    gf.destroy_part(part, gf.audioSource.get());
  set_root_collider(ship, false);
  // The player's wreck stays where it burns.
  if (stop) stop_ship(ship);
  gf.animate("Base_Fire", ship);
}

void leave_fight() {
  // A pause of a revive in progress must not follow the player out of the fight.
  G::game_paused = false;
  engine::Runtime::get().load_scene(kSceneLevels);
}

bool has_children(const engine::Ref<Object>& group) {
  return group && group->child_count() > 0;
}

// Pooled copies go back to their pools (which takes them out of the group), clones are
// destroyed.
void put_away_children(Object* group) {
  if (!group) return;
  for (int i = group->child_count(); i-- > 0;)
    ObjectPool::put_away(*group->child(i));
}

void base_fires_out(const engine::Ref<Object>& efects, bool destroy) {
  if (!efects) return;
  for (Object* effect : efects->children()) {
    if (effect->name().find("Base_Fire") == std::string::npos) continue;
    if (destroy)
      effect->scene().destroy(effect);
    else
      effect->set_active(false);
  }
}

// Nothing of the fight being left may still arrive in the new one: no panel, no revive, no
// part, no prize to catch and no asteroid, falling or on its way.
void clear_fight(globalFunctions& gf) {
  for (const char* call :
       {"Show_UI_win", "Show_UI_fail", "continue_game_after_revive", "add_astroid"})
    gf.cancel_invoke(call);
  for (Object* ship : {gf.EnemyShip.get(), gf.PlayerShip.get()})
    for (Object* part : part_objects(ship))
      gf.scene().destroy(part);
  put_away_children(gf.Prizes_group.get());
  put_away_children(gf.Astroids_group.get());
}

// Both ships built again on the level's grid, whole and hittable, the player's where the
// fight began.
void rebuild_ships(globalFunctions& gf) {
  if (gf.EnemyShip) gf.EnemyShip->set_name(std::string(kShipEnemy));
  if (gf.PlayerShip) gf.PlayerShip->set_name(std::string(kShipPlayer));
  gf.reset_Player_healthBars();
  gf.reset_Enemy_healthBars();
  G::Update_EnemyShipParts(G::level);
  gf.hide_all_fires();
  if (Object* ship = gf.PlayerShip.get()) {
    ship->set_position(gf.player_original_position);
    stop_ship(ship);
  }
  if (gf.PlayerShip) gf.CreateShip(gf.PlayerShip.get(), G::PlayerShipParts);
  if (gf.EnemyShip) gf.CreateShip(gf.EnemyShip.get(), G::EnemyShipParts);
  set_root_collider(gf.PlayerShip.get(), true);
  set_root_collider(gf.EnemyShip.get(), true);
  if (gf.PlayerShip) gf.total_ship_parts = lasting_children(gf.PlayerShip.get()) - 1;
}

// No panel, countdown or burning base; the revive offered again and no star lit.
void clear_panels(globalFunctions& gf) {
  base_fires_out(gf.Efects, true);
  set_shown(gf.UI_Win, false);
  set_shown(gf.UI_Fail, false);
  set_shown(gf.CountDown, false);
  set_shown(gf.Btn_play_revive, true);
  for (auto* star : {gf.star_1.get(), gf.star_2.get(), gf.star_3.get()})
    if (star) star->set_is_on_without_notify(false);
}

}  // namespace

void globalFunctions::register_outcome_operations() {
  operation("Show_UI_win", &globalFunctions::Show_UI_win);
  operation("Show_UI_fail", &globalFunctions::Show_UI_fail);
  operation("continue_game_after_revive", &globalFunctions::continue_game_after_revive);
}

void globalFunctions::NextLevel() {
  if (!outcome_.may_win()) return;
  if (outcome_.enemy_falls()) {
    wreck(*this, EnemyShip.get(), false);
    // The win only waits for prizes and the asteroid now: shots already on their way must not
    // take parts (and stars) from the winner.
    hide_all_fires();
  }
  if (has_children(Prizes_group) || has_children(Astroids_group)) return;
  if (outcome_.declare_win()) invoke("Show_UI_win", kPanelDelay);
}

void globalFunctions::keep_win() {
  if (!outcome_.keep_win()) return;
  cancel_invoke("Show_UI_win");
  update_level_stats();
  save_progress();
}

void globalFunctions::PlayerLost() {
  if (!outcome_.may_lose()) return;
  if (outcome_.player_falls()) wreck(*this, PlayerShip.get(), true);
  invoke("Show_UI_fail", kPanelDelay);
}

void globalFunctions::Show_UI_win() {
  show_user_has_new_part();
  G::level_ended = true;
  if (outcome_.stars_due()) update_level_stats();
  // After the last level there is no next one to offer.
  if (Object* panel = UI_Win.get())
    if (Object* next = panel->find_descendant("BTN_win_next"))
      next->set_active(G::level <= G::level_last);
  set_shown(UI_Win, true);
  // The win is whole now (level, stars, prizes): keep it even if the game is closed here.
  save_progress();
}

void globalFunctions::update_level_stats() {
  const int c = PlayerShip ? PlayerShip->child_count() : 0;
  const int stars = FightOutcome::record_stars(c, total_ship_parts, revive_used);
  if (engine::Text* t = TXT_win_stars.get()) t->text = std::to_string(stars);
  if (engine::Text* caption = panel_text(UI_Win, "TXT_win_stars_caption"))
    caption->text = stars_caption(stars);
  mark_level_stars(stars);
}

void globalFunctions::mark_level_stars(int stars) {
  if (stars >= 1 && star_1) star_1->set_is_on(true);
  if (stars >= 2 && star_2) star_2->set_is_on(true);
  if (stars >= 3 && star_3) star_3->set_is_on(true);
}

void globalFunctions::show_user_has_new_part() {
  const bool on = G::user_has_new_part;
  if (engine::Image* b = win_user_has_new_part.get()) b->set_enabled(on);
  if (engine::Image* b = fail_user_has_new_part.get()) b->set_enabled(on);
}

void globalFunctions::Show_UI_fail() {
  // A destroyed enemy is a win, though it may still wait for its prizes.
  if (!outcome_.may_lose()) return;
  show_user_has_new_part();
  G::level_ended = true;
  if (revive_used) set_shown(Btn_play_revive, false);
  // After the revive the panel offers nothing it no longer has.
  if (engine::Text* offer = panel_text(UI_Fail, "Offer"))
    offer->text = revive_used ? kReviveUsedText : kReviveOfferText;
  set_shown(UI_Fail, true);
}

void globalFunctions::reviveShip() {
  // Only a lost fight on its fail panel is continued, and only once: a late or repeated
  // reward changes nothing.
  if (revive_used || !UI_Fail || !UI_Fail->active_self() || !G::player_destroyed) return;
  set_shown(UI_Fail, false);
  FightOutcome::revive();
  base_fires_out(Efects, false);
  revive_used = true;
  Log::info("Revive");
  if (Object* ship = PlayerShip.get()) ship->set_name(std::string(kShipPlayer));
  reset_Player_healthBars();
  hide_all_fires();
  invoke("continue_game_after_revive", kReviveSeconds);
  if (Object* ship = PlayerShip.get()) {
    ship->set_position(player_original_position);
    stop_ship(ship);
  }
  set_shown(CountDown, true);
  if (Object* c = CountDown.get())
    if (auto* countdown = c->get_component<ReviveCountdown>()) countdown->begin(kReviveSeconds);
}

void globalFunctions::continue_game_after_revive() {
  // A fight left or restarted during the countdown gets no second ship.
  if (!G::game_paused || !revive_used) return;
  set_shown(CountDown, false);
  PlayAudio("revive");
  if (Object* ship = PlayerShip.get()) {
    CreateShip(ship, G::PlayerShipParts);
    // The rebuilt base can be hit again.
    set_root_collider(ship, true);
    stop_ship(ship);
  }
  G::game_paused = false;
}

void globalFunctions::UI_BTN_LevelSelect() {
  keep_win();
  Log::info("load levels");
  leave_fight();
}

void globalFunctions::UI_BTN_ShipEditor() {
  keep_win();
  leave_fight();
}

void globalFunctions::UI_BTN_NextLevel() {
  keep_win();
  Log::info("load levels");
  leave_fight();
}

void globalFunctions::UI_BTN_RestartLevel() {
  keep_win();
  Log::info("load levels");
  G::next_scene = kScenePlay;
  // The level fought again, also when it was just won.
  G::level = restart_level(outcome_.level(), G::level_last);
  leave_fight();
}

void globalFunctions::UI_BTN_won_but_TryAgain() {
  keep_win();
  Log::info("load levels");
  G::next_scene = kScenePlay;
  G::level = restart_level(G::level - 1, G::level_last);
  leave_fight();
}

void globalFunctions::play_continue() {}

void globalFunctions::RestartLevel() {
  restart_in_place(false);
}

void globalFunctions::RestartGame() {
  restart_in_place(true);
}

void globalFunctions::restart_in_place(bool from_first_level) {
  if (!outcome_.opened()) return;
  keep_win();
  clear_fight(*this);
  // The level just fought, also when it was just won (`level` names the next one then).
  G::level = restart_level(from_first_level ? 1 : outcome_.level(), G::level_last);
  outcome_.open(G::level);
  revive_used = false;
  if (engine::Text* t = level_title.get()) t->text = "Level " + std::to_string(G::level);
  if (from_first_level)
    if (engine::Text* t = DataBox.get()) t->text = "Data:\n";
  rebuild_ships(*this);
  clear_panels(*this);
  // A new fight has its own chance of an asteroid.
  add_astroid_if_needed();
}

void globalFunctions::UpdateDataBox(const std::vector<DataBoxValue>& values) {
  if (engine::Text* box = DataBox.get()) box->text = next_data_box_text(box->text, values);
}

}  // namespace game
