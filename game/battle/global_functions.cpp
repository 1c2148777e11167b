#include "game/battle/global_functions.h"
#include "game/battle/fight_effects.h"

#include <cctype>
#include <optional>
#include <string_view>

#include "engine/audio/audio_source.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/physics/collider.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/battle/collision_layers.h"
#include "game/battle/fight_start_rules.h"
#include "game/battle/health_bar_rules.h"
#include "game/rules/global_variables.h"
#include "game/rules/object_names.h"
#include "game/rules/ship_grid.h"
#include "game/rules/ship_objects.h"

namespace game {

using engine::Object;

namespace {

void set_image_shown(Object* o, bool shown) {
  if (!o) return;
  if (auto* image = o->get_component<engine::Image>()) image->set_enabled(shown);
}

}  // namespace

globalFunctions::globalFunctions() {
  // Timed calls by name: the asteroid roll schedules the asteroid's arrival.
  operation("add_astroid", &globalFunctions::add_astroid);
  register_outcome_operations();
}

void globalFunctions::awake() {
  Main_camera = &scene().camera();
}

bool globalFunctions::fight_can_open() {
  std::optional<std::string> refusal = fight_refusal(
      GlobalVariables::game_started, GlobalVariables::level, GlobalVariables::level_last);
  // The level file is read here too, so that a file that fails builds nothing at all.
  if (!refusal && !GlobalVariables::Update_EnemyShipParts(GlobalVariables::level))
    refusal =
        "Fight not opened: level " + std::to_string(GlobalVariables::level) + " could not be read";
  if (!refusal) return true;
  engine::Log::info(*refusal);
  engine::Runtime::get().load_scene(kSceneLevels);
  return false;
}

void globalFunctions::start() {
  // A fight needs a level chosen in the level select; without one there is nothing to build,
  // and nothing of it may run in the frame before the level select comes (an enemy ship
  // without parts would claim a win).
  if (!fight_can_open()) {
    for (Object* ship : {PlayerShip.get(), EnemyShip.get()})
      if (ship) ship->set_active(false);
    return;
  }
  fight_opened_ = true;
  if (Object* group = All_parts_group.get()) group->set_active(false);
  if (Object* player = PlayerShip.get()) player_original_position = player->position();
  engine::Camera& camera = scene().camera();
  camera.half_height = static_cast<float>(engine::Screen::height() / 2);
  if (Object* canvas = Game_main_canvas.get()) camera.position = canvas->position();
  game_max_level = GlobalVariables::level_last;
  audioSource = object()->get_component<engine::AudioSource>();
  add_astroid_if_needed();
  if (Object* player = PlayerShip.get()) player->set_active(false);
  if (Object* enemy = EnemyShip.get()) enemy->set_active(false);
  start_Main();
  if (Object* player = PlayerShip.get()) total_ship_parts = player->child_count() - 1;
}

void globalFunctions::start_Main() {
  GlobalVariables::enemy_destroyed = false;
  GlobalVariables::player_destroyed = false;
  GlobalVariables::level_ended = false;
  GlobalVariables::level_temp_storage.clear();
  fight_level_ = GlobalVariables::level;
  // Per-fight flags: a fight left during a revive countdown, or after a prize was caught,
  // must not freeze or mark the next one.
  GlobalVariables::game_paused = false;
  GlobalVariables::user_collected_new_part = false;
  if (Object* panel = DataBox_panel.get()) panel->set_active(GlobalVariables::androidDebug);
  hide_buttons_in_android();
  audioSource = object()->get_component<engine::AudioSource>();
  if (Object* enemy = EnemyShip.get()) enemy->set_name(std::string(kShipEnemy));
  if (Object* player = PlayerShip.get()) player->set_name(std::string(kShipPlayer));
  if (engine::Text* title = level_title.get())
    title->text = "Level " + std::to_string(GlobalVariables::level);
  GlobalVariables::Update_EnemyShipParts(GlobalVariables::level);
  CreateShip(PlayerShip.get(), GlobalVariables::PlayerShipParts);
  CreateShip(EnemyShip.get(), GlobalVariables::EnemyShipParts);
}

void globalFunctions::hide_buttons_in_android() {
  // The next-level shortcut is for development runs only.
  if (engine::Application::is_dev_run() || GlobalVariables::androidDebug) return;
  if (Object* button = button_NextLevel.get()) button->set_active(false);
}

void globalFunctions::on_destroy() {
  keep_win();
}

void globalFunctions::add_astroid_if_needed() {
  const int roll = engine::Random::range(1, 99);
  if (!asteroid_comes(roll, GlobalVariables::astroid_shown_percentage)) return;
  invoke("add_astroid", engine::Random::range(0.0f, 5.0f));
}

void globalFunctions::CreateShip(Object* Ship, const ShipGrid& ShipParts) {
  create_ship(Ship, ShipParts);
}

void globalFunctions::CreateShip(Object* Ship, const EnemyShipGrid& ShipParts) {
  create_ship(Ship, ShipParts);
}

template <class GridT>
void globalFunctions::create_ship(Object* Ship, const GridT& ShipParts) {
  if (!Ship) return;
  if (const engine::RectTransform* r = Ship->rect()) {
    Ship_Width = r->width();
    Ship_Height = r->height();
  }
  // Built at the origin unturned, so that every part's world place is its place in the ship.
  const engine::Vec2 home = Ship->position();
  Ship->set_position({0, 0});
  Ship->set_rotation(0);
  const std::string ship_name = Ship->name();
  ShipObjectsOptions options;
  options.cell_size = {Ship_Width, Ship_Height};
  options.interface = false;
  options.ship_name = ship_name;
  options.base_is_parent = true;
  options.make_part = [this, Ship](Object&, const ShipCellLayout& cell, engine::Vec2 at) {
    return place_part(*Ship, cell, at);
  };
  options.on_part = [this, Ship, &ship_name](Object& part, const ShipCellLayout& cell) {
    prepare_part(*Ship, part, cell, ship_name);
  };
  build_ship_objects(*Ship, ShipParts, options);
  // The enemy faces the player: its parts end up mirrored through its base.
  if (ship_name == kShipEnemy) Ship->set_rotation(180);
  Ship->set_position(home);
  Ship->set_active(true);
}

void globalFunctions::AddPart(Object* Ship, int y, int x, int ShipBaseY, int ShipBaseX,
                              const std::string& part, const std::string& shipType) {
  // Codes come from the player's grid and checked level files: always three characters.
  if (!Ship || part.size() != 3) return;
  ShipCellLayout cell;
  cell.y = y;
  cell.x = x;
  cell.cell = part;
  cell.base = part.find_first_of("oO") != std::string::npos;
  cell.right = static_cast<float>(x - ShipBaseX);
  cell.up = static_cast<float>(ShipBaseY - y);
  cell.angle = get_angle(part.substr(2, 1));
  const std::string name = part_object_name(shipType, part, y, x);
  if (cell.base) {
    Ship->set_name(name);
    prepare_part(*Ship, *Ship, cell, shipType);
    return;
  }
  Object* placed = place_part(*Ship, cell, {cell.right * Ship_Width, cell.up * Ship_Height});
  if (!placed) return;
  placed->set_name(name);
  prepare_part(*Ship, *placed, cell, shipType);
}

Object* globalFunctions::place_part(Object& Ship, const ShipCellLayout& cell, engine::Vec2 at) {
  Object* tmpl = getShipPart(cell.cell.substr(0, 1), std::to_string(level_digit_value(cell.cell)));
  if (!tmpl) {
    engine::Log::misuse("No part template for " + cell.cell);
    return nullptr;
  }
  Object* clone = scene().instantiate(*tmpl, at, static_cast<float>(cell.angle));
  clone->set_parent(&Ship, true);
  clone->set_local_position(at);
  clone->set_local_scale(tmpl->local_scale());
  return clone;
}

void globalFunctions::prepare_part(Object& Ship, Object& part, const ShipCellLayout& cell,
                                   const std::string& shipType) {
  const std::string type = cell.cell.substr(0, 1);
  const int level = level_digit_value(cell.cell);
  const int parsed_level = parse_level_digit(cell.cell);
  Object* tmpl = getShipPart(type, std::to_string(level));

  const bool player = Ship.name().find(kShipPlayer) != std::string::npos;
  StatusGrid& part_sts = player ? GlobalVariables::playerPartSts : GlobalVariables::enemyPartSts;
  StatusGrid& shield_sts =
      player ? GlobalVariables::playerActiveDefenceSts : GlobalVariables::enemyActiveDefenceSts;
  if (part_sts.contains(cell.y, cell.x))
    part_sts(cell.y, cell.x) = GlobalVariables::getPartDefence(type, level);
  if (tmpl && tmpl->compare_tag(kTagActiveDefence) && shield_sts.contains(cell.y, cell.x))
    shield_sts(cell.y, cell.x) = GlobalVariables::getPartActiveDefence(type, level);

  updatechilds(&part, shipType, type, parsed_level);
  if (cell.base) return;  // the root keeps the tag and layer the scene gave it
  std::string tag = shipType;
  for (char& ch : tag)
    ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  part.set_tag(tag);
  set_hull_layer(part, player ? BattleLayer::PlayerHull : BattleLayer::EnemyHull);
  if (type == "E") {
    if (Object* shield = part.find_child("defence")) {
      shield->set_name(part.name());
      shield->set_local_scale(tmpl ? tmpl->local_scale() : engine::Vec2{1, 1});
      updatechilds(shield, shipType, type, parsed_level);
    }
  }
}

void globalFunctions::updatechilds(Object* part, const std::string& shipType,
                                   const std::string& PartType, int partLevel) {
  if (!part) return;
  const int strength = GlobalVariables::getFireStrength(PartType, partLevel);
  for (Object* child : part->children()) {
    if (child->name() == kShotTemplateName) {
      child->set_name(shot_name(shipType, strength));
      if (shipType != kShipPlayer) continue;
      // The player's fireballs and lasers are blue; anti-laser shots and blasts keep theirs.
      engine::Image* sprite = nullptr;
      if (child->compare_tag(kTagLaser)) sprite = Laser_blue.get();
      if (child->compare_tag(kTagFire)) sprite = Fireball_blue.get();
      if (auto* image = child->get_component<engine::Image>(); image && sprite)
        image->picture = sprite->picture;
    } else if (child->name() == kHealthBarName) {
      GlobalVariables::Set_HealthBar_MaxSize(PartType, partLevel, 1.0f);
    }
  }
}

Object* globalFunctions::getShipPart(const std::string& partType, const std::string& partLevel) {
  const std::string code = partType + partLevel;
  if (code == "o0") return PlayerShip.get();
  if (code == "O0") return EnemyShip.get();
  Object* group = All_parts_group.get();
  return group ? group->find_child(code) : nullptr;
}

void globalFunctions::PlayAudio(const std::string& name, engine::AudioSource* AS) {
  engine::AudioSource* own = audioSource.get();
  const std::string* clip = nullptr;
  engine::AudioSource* out = own;
  if (name == "PartExplosion") {
    clip = &audio_PartExplosion;
    out = AS ? AS : own;
  } else if (name == "ShipExplosion") {
    clip = &audio_ShipExplosion;
    out = AS ? AS : own;
  } else if (name == "Shoot") {
    clip = &audio_Shoot;
    out = AS ? AS : own;
  } else if (name == "LaserShot") {
    clip = &audio_LaserShoot;
  } else if (name == "prise") {
    clip = &audio_prise_collect;
  } else if (name == "DefenceHit") {
    clip = &audio_defence_hit;
  } else if (name == "revive") {
    clip = &audio_revive;
  } else if (name == "Error") {
    clip = &audio_error;
  }
  if (clip && out) out->play(*clip);
}

std::pair<int, int> globalFunctions::get_ShipBase(const std::string& shipType,
                                                  const ShipGrid& ShipParts) {
  return game::get_ShipBase(shipType, ShipParts);
}

std::pair<int, int> globalFunctions::get_ShipBase(const std::string& shipType,
                                                  const EnemyShipGrid& ShipParts) {
  return game::get_ShipBase(shipType, ShipParts);
}

int globalFunctions::get_angle(const std::string& partDir) {
  return game::get_angle(partDir);
}

void globalFunctions::hide_all_fires() {
  Object* group = Fires_group.get();
  if (!group) return;
  for (Object* shot : group->children()) {
    set_image_shown(shot, false);
    if (auto* collider = shot->get_component<engine::Collider>()) collider->set_enabled(false);
  }
}

void globalFunctions::destroy_part(Object* part, engine::AudioSource* output) {
  if (!part) return;
  PlayAudio("PartExplosion", output);
  animate("Explosion_Purple", part);
  if (FightEffects* effects = FightEffects::of(this)) effects->part_destroyed(*part);
  scene().destroy(part);
}

void globalFunctions::animate(const std::string& name, Object* at) {
  Object* tmpl = nullptr;
  if (name == "Explosion_Purple") tmpl = Explosion_Purple.get();
  if (name == "Base_Fire") tmpl = Base_Fire.get();
  if (!tmpl || !at) return;
  if (name == "Base_Fire")
    if (FightEffects* effects = FightEffects::of(this)) effects->base_destroyed(*at);
  Object* effect = scene().instantiate(*tmpl, at->position(), 0, Efects.get());
  effect->set_local_scale(tmpl->local_scale());
  effect->set_position(at->position());
  effect->set_active(true);
}

void globalFunctions::Update_healthBar(Object* part, const std::string& type, int level,
                                       int current) {
  if (!part) return;
  const bool shield = part->compare_tag(kTagDefence) || part->compare_tag(kTagLaserDefence);
  const int full = shield ? GlobalVariables::getPartActiveDefence(type, level)
                          : GlobalVariables::getPartDefence(type, level);
  const float size = GlobalVariables::Get_HealthBar_MaxSize(type, level);
  Object* bar = part->find_child(kHealthBarName);
  Object* fill = bar ? bar->find_child(kHealthBarFillName) : nullptr;
  if (!fill) return;
  set_image_shown(fill, true);
  set_image_shown(bar, true);
  fill->set_local_scale({health_bar_fill(current, full, size), fill->local_scale().y});
}

void globalFunctions::reset_base_health_bar(Object* ship, const char* base_type) {
  if (!ship) return;
  const float size = GlobalVariables::Get_HealthBar_MaxSize(base_type, 0);
  Object* bar = ship->find_child(kHealthBarName);
  Object* fill = bar ? bar->find_child(kHealthBarFillName) : nullptr;
  if (!fill) return;
  set_image_shown(fill, false);
  set_image_shown(bar, false);
  fill->set_local_scale({size, fill->local_scale().y});
}

void globalFunctions::reset_Player_healthBars() {
  reset_base_health_bar(PlayerShip.get(), "o");
}

void globalFunctions::reset_Enemy_healthBars() {
  reset_base_health_bar(EnemyShip.get(), "O");
}

}  // namespace game
