#include "game/battle/global_functions.h"

#include <cctype>
#include <optional>
#include <string_view>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/physics/collider.h"
#include "engine/platform/application.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/battle/assembly_rules.h"
#include "game/battle/collision_layers.h"
#include "game/battle/fight_start_rules.h"
#include "game/battle/health_bar_rules.h"
#include "game/battle/part_names.h"
#include "game/data/global_variables.h"
#include "game/data/ship_grid.h"

namespace game {

using engine::Object;

namespace {

void set_image_shown(Object* o, bool shown) {
  if (!o) return;
  if (auto* image = o->get_component<engine::Image>()) image->set_enabled(shown);
}

std::optional<std::string_view> cell_text(const ShipGrid& grid, int y, int x) {
  return grid(y, x);
}

std::optional<std::string_view> cell_text(const EnemyShipGrid& grid, int y, int x) {
  const std::optional<std::string>& cell = grid(y, x);
  if (!cell) return std::nullopt;
  return std::string_view(*cell);
}

}  // namespace

globalFunctions::globalFunctions() {
  // Timed calls by name: the asteroid roll schedules the asteroid's arrival.
  operation("add_astroid", &globalFunctions::add_astroid);
}

void globalFunctions::awake() {
  Main_camera = &scene().camera();
}

void globalFunctions::visit_refs(engine::RefVisitor& v) {
  v(level_title);
  v(DataBox);
  v(DataBox_panel);
  v(All_parts_group);
  v(button_NextLevel);
  v(Prizes_group);
  v(Astroids_group);
  v(Fires_group);
  v(PlayerShip);
  v(EnemyShip);
  v(Fireball_blue);
  v(Laser_blue);
  v(Explosion_Purple);
  v(Base_Fire);
  v(CountDown);
  v(prise);
  v(Astroid1);
  v(UI_Win);
  v(UI_Fail);
  v(Efects);
  v(Btn_play_revive);
  v(Game_main_canvas);
  v(win_user_has_new_part);
  v(fail_user_has_new_part);
  v(star_1);
  v(star_2);
  v(star_3);
  v(TXT_win_stars);
  v(audioSource);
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
  engine::Runtime::get().load_scene("Levels");
  return false;
}

void globalFunctions::start() {
  // A fight needs a level chosen in the level select; without one there is nothing to build.
  if (!fight_can_open()) return;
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
  // Per-fight flags: a fight left during a revive countdown, or after a prize was caught,
  // must not freeze or mark the next one.
  GlobalVariables::game_paused = false;
  GlobalVariables::user_collected_new_part = false;
  if (Object* panel = DataBox_panel.get()) panel->set_active(GlobalVariables::androidDebug);
  hide_buttons_in_android();
  audioSource = object()->get_component<engine::AudioSource>();
  if (Object* enemy = EnemyShip.get()) enemy->set_name("Enemy");
  if (Object* player = PlayerShip.get()) player->set_name("Player");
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

void globalFunctions::add_astroid_if_needed() {
  const int roll = engine::Random::range(1, 99);
  if (!astroid_comes(roll, GlobalVariables::astroid_shown_percentage)) return;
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
  const engine::Vec2 home = Ship->position();
  Ship->set_position({0, 0});
  Ship->set_rotation(0);
  const std::string ship_name = Ship->name();
  const auto [base_y, base_x] = get_ShipBase(ship_name, ShipParts);
  const int rows = ship_rows(ship_name);
  const int cols = ship_cols(ship_name);
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < cols; ++x) {
      if (!ShipParts.contains(y, x)) continue;
      const std::optional<std::string_view> cell = cell_text(ShipParts, y, x);
      if (!cell || !cell_holds_part(*cell)) continue;
      AddPart(Ship, y, x, base_y, base_x, std::string(*cell), ship_name);
    }
  }
  if (ship_name == "Enemy") Ship->set_rotation(180);
  Ship->set_position(home);
  Ship->set_active(true);
}

void globalFunctions::AddPart(Object* Ship, int y, int x, int ShipBaseY, int ShipBaseX,
                              const std::string& part, const std::string& shipType) {
  // Codes come from the player's grid and checked level files: always three characters.
  if (part.size() < 3) return;
  const std::string type = part.substr(0, 1);
  const std::string mark = part.substr(2, 1);
  const int level = level_digit_value(part);
  const int parsed_level = parse_level_digit(part);
  Object* tmpl = getShipPart(type, std::to_string(level));
  if (!tmpl) {
    engine::Log::error("No part template for " + part);
    return;
  }

  const bool player = Ship->name().find("Player") != std::string::npos;
  StatusGrid& part_sts = player ? GlobalVariables::playerPartSts : GlobalVariables::enemyPartSts;
  StatusGrid& shield_sts =
      player ? GlobalVariables::playerActiveDefenceSts : GlobalVariables::enemyActiveDefenceSts;
  if (part_sts.contains(y, x)) part_sts(y, x) = GlobalVariables::getPartDefence(type, level);
  if (tmpl->compare_tag("active_defence") && shield_sts.contains(y, x))
    shield_sts(y, x) = GlobalVariables::getPartActiveDefence(type, level);

  const std::string name = part_object_name(shipType, part, y, x);
  if (type == "O" || type == "o") {
    Ship->set_name(name);
    updatechilds(Ship, shipType, type, parsed_level);
    return;
  }

  const engine::Vec2 offset = part_offset(y, x, ShipBaseY, ShipBaseX, Ship_Width, Ship_Height);
  Object* clone = scene().instantiate(*tmpl, offset, static_cast<float>(get_angle(mark)));
  clone->set_name(name);
  clone->set_parent(Ship, true);
  clone->set_local_position(offset);
  clone->set_local_scale(tmpl->local_scale());
  updatechilds(clone, shipType, type, parsed_level);
  std::string tag = shipType;
  for (char& c : tag)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  clone->set_tag(tag);
  set_hull_layer(*clone, player ? BattleLayer::PlayerHull : BattleLayer::EnemyHull);

  if (type == "E") {
    if (Object* shield = clone->find_child("defence")) {
      shield->set_name(name);
      shield->set_local_scale(tmpl->local_scale());
      updatechilds(shield, shipType, type, parsed_level);
    }
  }
}

void globalFunctions::updatechilds(Object* part, const std::string& shipType,
                                   const std::string& PartType, int partLevel) {
  if (!part) return;
  const int strength = GlobalVariables::getFireStrength(PartType, partLevel);
  for (Object* child : part->children()) {
    if (child->name() == "Fire") {
      child->set_name(shot_name(shipType, strength));
      if (shipType != "Player") continue;
      // The player's fireballs and lasers are blue; anti-laser shots and blasts keep theirs.
      engine::Image* sprite = nullptr;
      if (child->compare_tag("laser")) sprite = Laser_blue.get();
      if (child->compare_tag("fire")) sprite = Fireball_blue.get();
      if (auto* image = child->get_component<engine::Image>(); image && sprite)
        image->picture = sprite->picture;
    } else if (child->name() == "HealthBar_Red") {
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
  scene().destroy(part);
}

void globalFunctions::animate(const std::string& name, Object* at) {
  Object* tmpl = nullptr;
  if (name == "Explosion_Purple") tmpl = Explosion_Purple.get();
  if (name == "Base_Fire") tmpl = Base_Fire.get();
  if (!tmpl || !at) return;
  Object* effect = scene().instantiate(*tmpl, at->position(), 0, Efects.get());
  effect->set_local_scale(tmpl->local_scale());
  effect->set_position(at->position());
  effect->set_active(true);
}

void globalFunctions::Update_healthBar(Object* part, const std::string& type, int level,
                                       int current) {
  if (!part) return;
  const bool shield = part->compare_tag("defence") || part->compare_tag("laser_defence");
  const int full = shield ? GlobalVariables::getPartActiveDefence(type, level)
                          : GlobalVariables::getPartDefence(type, level);
  const float size = GlobalVariables::Get_HealthBar_MaxSize(type, level);
  Object* bar = part->find_child("HealthBar_Red");
  Object* fill = bar ? bar->find_child("HealthBar") : nullptr;
  if (!fill) return;
  set_image_shown(fill, true);
  set_image_shown(bar, true);
  fill->set_local_scale({health_bar_fill(current, full, size), fill->local_scale().y});
}

void globalFunctions::reset_base_health_bar(Object* ship, const char* base_type) {
  if (!ship) return;
  const float size = GlobalVariables::Get_HealthBar_MaxSize(base_type, 0);
  Object* bar = ship->find_child("HealthBar_Red");
  Object* fill = bar ? bar->find_child("HealthBar") : nullptr;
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
