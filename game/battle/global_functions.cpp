/*
 * Opens a fight and serves the battle components while it runs. start first asks fight_can_open,
 * which also reads the enemy grid, then prepares the camera and the asteroid and calls start_Main,
 * which names both ships and builds them cell by cell through CreateShip, assemble and AddPart.
 * The cell size found when a ship is begun is shared through Ship_Width and Ship_Height, which
 * each part placed afterwards uses. During the fight, hit components call PlayAudio, destroy_part,
 * animate and Update_healthBar, which look up templates, clips and bars by name and do nothing for
 * a name they do not know or a part that is null.
 */
#include "game/battle/global_functions.h"

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/application.h"
#include "engine/core/camera.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/physics/collider.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/battle/animation_auto_hide.h"
#include "game/battle/fight_effects.h"
#include "game/battle/fight_start_rules.h"
#include "game/battle/health_bar_rules.h"
#include "game/battle/ship_assembly.h"
#include "game/rules/global_variables.h"
#include "game/rules/object_names.h"
#include "game/rules/ship_grid.h"
#include "game/rules/ship_layout.h"

namespace game {

using engine::Object;

namespace {

// Timed calls of the fight beside its shots' (the asteroid, the panels, healers, adverts).
constexpr size_t kTimedCallsBeside = 64;

// The timed calls a ship can have waiting at once: a beam's next flash and its end, and for
// each part an explosion left to go by itself (when more parts go together than the pool
// lends).
size_t timed_calls_of(const Object& ship) {
  // A ship with 10 children and 3 AnimationAutoHide components counts 10 + 2 * 3 = 16. The
  // children are counted directly under the ship, the components throughout its tree, so the ship
  // must be built before this is asked.
  return ship.children().size() + 2 * ship.get_components_in_children<AnimationAutoHide>().size();
}

void set_image_shown(Object* o, bool shown) {
  if (!o) return;
  if (auto* image = o->get_component<engine::Image>()) image->set_enabled(shown);
}

// Puts the bar back to full width and hides it, so that it stays out of sight until
// Update_healthBar shows it again. Only the x scale is the bar's length; y is kept as it was.
// Without a bar or a fill nothing is changed.
void reset_base_health_bar(Object* ship, const char* base_type) {
  if (!ship) return;
  const float size = GlobalVariables::Get_HealthBar_MaxSize(base_type, 0);
  Object* bar = ship->find_child(kHealthBarName);
  Object* fill = bar ? bar->find_child(kHealthBarFillName) : nullptr;
  if (!fill) return;
  set_image_shown(fill, false);
  set_image_shown(bar, false);
  fill->set_local_scale({size, fill->local_scale().y});
}

PartTemplates part_templates(const globalFunctions& gf) {
  return {gf.All_parts_group.get(), gf.PlayerShip.get(), gf.EnemyShip.get(), gf.Fireball_blue.get(),
          gf.Laser_blue.get()};
}

// Made afresh on each call from the controller's present cell size. Ship_Width and Ship_Height
// must therefore be set before a part is placed, not merely before the ship is finished.
ShipAssembly assembly(const globalFunctions& gf) {
  return ShipAssembly(part_templates(gf), {gf.Ship_Width, gf.Ship_Height});
}

// The ship built part by part around its base, each part by AddPart.
void assemble(globalFunctions& gf, Object& Ship, std::pair<int, int> base,
              const std::vector<ShipCellLayout>& cells) {
  const ShipFrame frame = ShipAssembly::begin(Ship);
  // A frame that is not sized leaves the controller's earlier cell size in force. This has to
  // precede the loop, because AddPart reads the size through assembly.
  if (frame.sized) {
    gf.Ship_Width = frame.cell.x;
    gf.Ship_Height = frame.cell.y;
  }
  // AddPart takes y before x, and the base pair is passed on in the same order, first as ShipBaseY
  // and second as ShipBaseX.
  for (const ShipCellLayout& cell : cells)
    gf.AddPart(&Ship, cell.y, cell.x, base.first, base.second, cell.cell, frame.ship_name);
  ShipAssembly::finish(Ship, frame);
}

}  // namespace

globalFunctions::globalFunctions() {
  // Timed calls by name: the asteroid roll schedules the asteroid's arrival.
  operation("add_astroid", &globalFunctions::add_astroid);
  // Registers the timed calls that belong to the end of a fight, so that they too can be scheduled
  // by name.
  register_outcome_operations();
}

void globalFunctions::awake() {
  Main_camera = &scene().camera();
}

bool globalFunctions::fight_can_open() {
  // An empty optional means that the fight may open; otherwise it holds the text to log.
  std::optional<std::string> refusal = fight_refusal(
      GlobalVariables::game_started, GlobalVariables::level, GlobalVariables::level_last);
  // The level file is read before anything is built, so that a file that fails builds
  // nothing at all; start_Main builds from what was read.
  enemy_grid_read_ = !refusal && GlobalVariables::Update_EnemyShipParts(GlobalVariables::level);
  // A refusal by the rules keeps its own message: the file is not read in that case, so the flag
  // is false there too and must not be taken for a failed read.
  if (!refusal && !enemy_grid_read_)
    refusal =
        "Fight not opened: level " + std::to_string(GlobalVariables::level) + " could not be read";
  if (!refusal) return true;
  engine::Log::info(*refusal);
  engine::Runtime::get().load_scene(kSceneLevels);
  return false;
}

// Runs the checks and the steps done once for the scene, then leaves the building itself to
// start_Main.
void globalFunctions::start() {
  // A fight needs a level chosen in the level select; without one there is nothing to build,
  // and nothing of it may run in the frame before the level select comes (an enemy ship
  // without parts would claim a win).
  if (!fight_can_open()) {
    for (Object* ship : {PlayerShip.get(), EnemyShip.get()})
      if (ship) ship->set_active(false);
    return;
  }
  if (Object* group = All_parts_group.get()) group->set_active(false);
  if (Object* player = PlayerShip.get()) player_original_position = player->position();
  engine::Camera& camera = scene().camera();
  // The division comes before the cast, so an odd height in whole pixels is rounded down: 1081
  // gives 540.
  camera.half_height = static_cast<float>(engine::Screen::height() / 2);
  if (Object* canvas = Game_main_canvas.get()) camera.position = canvas->position();
  game_max_level = GlobalVariables::level_last;
  audioSource = object()->get_component<engine::AudioSource>();
  add_astroid_if_needed();
  // Both ships are switched off before start_Main begins to assemble them.
  if (Object* player = PlayerShip.get()) player->set_active(false);
  if (Object* enemy = EnemyShip.get()) enemy->set_active(false);
  start_Main();
  // Counted after the assembly, because the parts are the ship's children. One child is left out
  // of the total: 12 children give 11. When the player's ship is missing the total keeps its
  // earlier value.
  if (Object* player = PlayerShip.get()) total_ship_parts = player->child_count() - 1;
}

// Can run again for a rebuild, so it sets names, title and outcome latches anew rather than
// relying on what start left behind.
void globalFunctions::start_Main() {
  outcome_.open(GlobalVariables::level);
  if (Object* panel = DataBox_panel.get()) panel->set_active(GlobalVariables::androidDebug);
  hide_buttons_in_android();
  audioSource = object()->get_component<engine::AudioSource>();
  // The names must be set before CreateShip, which passes the ship's name to get_ShipBase to find
  // the base in the grid.
  if (Object* enemy = EnemyShip.get()) enemy->set_name(std::string(kShipEnemy));
  if (Object* player = PlayerShip.get()) player->set_name(std::string(kShipPlayer));
  if (engine::Text* title = level_title.get())
    title->text = "Level " + std::to_string(GlobalVariables::level);
  // The flag is used up by this test. On the first run fight_can_open has just read the grid, so
  // it is not read twice; on a later run the flag is false and the level is read again.
  if (!std::exchange(enemy_grid_read_, false))
    GlobalVariables::Update_EnemyShipParts(GlobalVariables::level);
  CreateShip(PlayerShip.get(), GlobalVariables::PlayerShipParts);
  CreateShip(EnemyShip.get(), GlobalVariables::EnemyShipParts);
  // Room for every timed call the ships can have waiting, so that the fight schedules
  // without allocating.
  size_t held = 0;
  // Has to follow both CreateShip calls, since the count is taken from the parts now in place. A
  // missing ship adds nothing.
  for (Object* ship : {PlayerShip.get(), EnemyShip.get()})
    if (ship) held += timed_calls_of(*ship);
  // Two ships that need 16 calls each give 32, and with the 64 kept for the rest of the fight 96
  // are reserved.
  scene().reserve_timed_calls(held + kTimedCallsBeside);
  // Room for a prize from every enemy part and the asteroid's, so that a catch does not make
  // the fight's storage grow.
  if (Object* enemy = EnemyShip.get())
    GlobalVariables::level_temp_storage.reserve(static_cast<size_t>(enemy->child_count()) + 1);
}

// The button is only ever hidden here, never shown again; a development run or androidDebug leaves
// it as the scene has it.
void globalFunctions::hide_buttons_in_android() {
  // The next-level shortcut is for development runs only.
  if (engine::Application::is_dev_run() || GlobalVariables::androidDebug) return;
  if (Object* button = button_NextLevel.get()) button->set_active(false);
}

void globalFunctions::on_destroy() {
  keep_win();
}

// Called from start and not from start_Main, so running start_Main by itself makes no new roll.
void globalFunctions::add_astroid_if_needed() {
  const int roll = engine::Random::range(1, 99);
  if (!asteroid_comes(roll, GlobalVariables::astroid_shown_percentage)) return;
  // The name must match the one registered in the constructor. The float arguments choose the
  // fractional range, so the delay can fall anywhere between 0 and 5.
  invoke("add_astroid", engine::Random::range(0.0f, 5.0f));
}

// The player's grid and the enemy's are different types, hence two overloads with the same steps.
// The base is looked up by the ship's name, and the layout is taken relative to that base. A null
// ship builds nothing.
void globalFunctions::CreateShip(Object* Ship, const ShipGrid& ShipParts) {
  if (Ship)
    assemble(*this, *Ship, get_ShipBase(Ship->name(), ShipParts),
             ship_layout(ShipParts, ShipLayoutOrigin::Base));
}

void globalFunctions::CreateShip(Object* Ship, const EnemyShipGrid& ShipParts) {
  if (Ship)
    assemble(*this, *Ship, get_ShipBase(Ship->name(), ShipParts),
             ship_layout(ShipParts, ShipLayoutOrigin::Base));
}

// Places one part using the cell size held at the moment of the call, so a caller outside assemble
// gets the size left by the last ship that was sized.
void globalFunctions::AddPart(Object* Ship, int y, int x, int ShipBaseY, int ShipBaseX,
                              const std::string& part, const std::string& shipType) {
  if (Ship) assembly(*this).place(*Ship, y, x, ShipBaseY, ShipBaseX, part, shipType);
}

std::pair<int, int> globalFunctions::get_ShipBase(std::string_view shipType,
                                                  const ShipGrid& ShipParts) {
  return game::get_ShipBase(shipType, ShipParts);
}

std::pair<int, int> globalFunctions::get_ShipBase(std::string_view shipType,
                                                  const EnemyShipGrid& ShipParts) {
  return game::get_ShipBase(shipType, ShipParts);
}

int globalFunctions::get_angle(std::string_view partDir) {
  return game::get_angle(partDir);
}

void globalFunctions::updatechilds(Object* part, const std::string& shipType,
                                   const std::string& PartType, int partLevel) {
  if (part) assembly(*this).prepare_children(*part, shipType, PartType, partLevel);
}

Object* globalFunctions::getShipPart(const std::string& partType, const std::string& partLevel) {
  return part_templates(*this).find(partType, partLevel);
}

// Finds the cue by a linear search and plays at most one clip. The table holds pointers to the
// path members rather than the paths, so a path changed at run time is used from the next call on.
void globalFunctions::PlayAudio(std::string_view name, engine::AudioSource* AS) {
  struct Cue {
    std::string_view name;
    std::string globalFunctions::*clip;
    bool on_given_output;
  };
  static constexpr Cue kCues[] = {
      {"PartExplosion", &globalFunctions::audio_PartExplosion, true},
      {"ShipExplosion", &globalFunctions::audio_ShipExplosion, true},
      {"Shoot", &globalFunctions::audio_Shoot, true},
      {"LaserShot", &globalFunctions::audio_LaserShoot, false},
      {"prise", &globalFunctions::audio_prise_collect, false},
      {"DefenceHit", &globalFunctions::audio_defence_hit, false},
      {"revive", &globalFunctions::audio_revive, false},
      {"Error", &globalFunctions::audio_error, false},
  };
  for (const Cue& cue : kCues) {
    if (cue.name != name) continue;
    // The given output is used only when the cue allows it and AS is not null. "Shoot" with an AS
    // plays there, "Shoot" without one and "revive" with one both play on the controller's own
    // output.
    engine::AudioSource* out = cue.on_given_output && AS ? AS : audioSource.get();
    if (out) out->play(this->*cue.clip);
    return;
  }
}

// The shots stay active and in their group; without image and collider they can be neither seen
// nor hit. Shots added to the group afterwards are not affected.
void globalFunctions::hide_all_fires() {
  Object* group = Fires_group.get();
  if (!group) return;
  for (Object* shot : group->children()) {
    set_image_shown(shot, false);
    if (auto* collider = shot->get_component<engine::Collider>()) collider->set_enabled(false);
  }
}

// Sound, explosion and report come first because they need the part, or its position, before
// put_away takes it out of the fight.
void globalFunctions::destroy_part(Object* part, engine::AudioSource* output) {
  if (!part) return;
  PlayAudio("PartExplosion", output);
  animate("Explosion_Purple", part);
  if (FightEffects* effects = FightEffects::of(this)) effects->part_destroyed(*part);
  // A pooled asteroid goes back to its pool; anything else is destroyed.
  ObjectPool::put_away(*part);
}

// Only two effect names are known; another name leaves the template null and ends the call, as
// does a missing template or place.
void globalFunctions::animate(std::string_view name, Object* at) {
  Object* tmpl = nullptr;
  if (name == "Explosion_Purple") tmpl = Explosion_Purple.get();
  if (name == "Base_Fire") tmpl = Base_Fire.get();
  if (!tmpl || !at) return;
  if (name == "Base_Fire")
    if (FightEffects* effects = FightEffects::of(this)) effects->base_destroyed(*at);
  // The pool is tried first. When there is no pool, no Efects parent, or take returns nothing
  // because none can be lent, control falls through to a fresh copy below.
  if (tmpl == Explosion_Purple.get())
    if (EffectPool* pool = explosions.get(); pool && Efects)
      if (pool->take(*Efects, at->position())) return;
  // The copy is switched on last, after its scale and position are in place.
  Object* effect = scene().instantiate(*tmpl, at->position(), 0, Efects.get());
  effect->set_local_scale(tmpl->local_scale());
  effect->set_position(at->position());
  effect->set_active(true);
}

// Shows the part's bar and scales its fill to what is left of the full value for the part's type
// and level.
void globalFunctions::Update_healthBar(Object* part, const std::string& type, int level,
                                       int current) {
  if (!part) return;
  // Shields are told apart by tag and measured against their active defence, other parts against
  // their plain defence. The current value passed in must be of the same kind, or the proportion
  // is wrong.
  const bool shield = part->compare_tag(kTagDefence) || part->compare_tag(kTagLaserDefence);
  const int full = shield ? GlobalVariables::getPartActiveDefence(type, level)
                          : GlobalVariables::getPartDefence(type, level);
  const float size = GlobalVariables::Get_HealthBar_MaxSize(type, level);
  Object* bar = part->find_child(kHealthBarName);
  Object* fill = bar ? bar->find_child(kHealthBarFillName) : nullptr;
  // Tested before anything is shown, so a bar without a fill does not appear empty.
  if (!fill) return;
  set_image_shown(fill, true);
  set_image_shown(bar, true);
  fill->set_local_scale({health_bar_fill(current, full, size), fill->local_scale().y});
}

// The type letter's case tells the two bases apart: "o" gives the player's bar size and "O" the
// enemy's.
void globalFunctions::reset_Player_healthBars() {
  reset_base_health_bar(PlayerShip.get(), "o");
}

void globalFunctions::reset_Enemy_healthBars() {
  reset_base_health_bar(EnemyShip.get(), "O");
}

}  // namespace game
