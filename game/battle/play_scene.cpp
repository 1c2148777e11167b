#include "game/battle/play_scene.h"
#include "game/persistence/save_problem_line.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/battle/battle_templates.h"
#include "game/battle/collision_layers.h"
#include "game/battle/effect_pool.h"
#include "game/battle/fight_effects.h"
#include "game/battle/fight_hints.h"
#include "game/battle/global_functions.h"
#include "game/battle/object_pool.h"
#include "game/battle/play_controls.h"
#include "game/battle/play_extras.h"
#include "game/battle/play_hits.h"
#include "game/battle/play_panels.h"
#include "game/battle/prise_auto_destroy.h"
#include "game/rules/object_names.h"
#include "game/rules/scene_kit.h"

namespace game {

using engine::Image;
using engine::Object;
using engine::Vec2;
using namespace scene_kit;

namespace {

// World y = 0 is the bottom edge of the screen and the screen is 1920 high: the camera sits
// on the canvas at (0, 960). A prize is removed once it falls below y -400, 400 px under the
// bottom edge, so it has left the screen well before it goes.
constexpr Vec2 kCanvasPosition{0, 960};
constexpr float kScreenW = 1080;
constexpr float kScreenH = 1920;
// The player's base starts in the lower sixth; the default ship then spans y 180 to 480.
constexpr Vec2 kPlayerStart{0, 330};
// The enemy's base line, high enough for three rows behind the base (on screen above it)
// and five in front of it within the top half, leaving room between the ships.
constexpr float kEnemyLine = 1560;
// The enemy ship slides in from the left to the centre line before it starts to sway.
constexpr float kEnemyStartX = -300;
// Enemy ships are up to seven parts wide and nine tall; drawn at 85% they fit a phone's
// width and the top half of the screen, while the player's five by five reads at full size.
constexpr float kEnemyScale = 0.85f;
// Explosions lent at once, each for its 0.6 s: parts rarely go faster than this mid-fight.
constexpr size_t kPooledExplosions = 12;
// Prizes falling at once (a ship's parts going together drop a few), and the fight's asteroid.
constexpr size_t kPooledPrizes = 8;
constexpr size_t kPooledAsteroids = 1;

Object* ship_root(engine::Scene& scene, std::string_view name, std::string_view tag,
                  const char* picture, Object* parent, BattleLayer layer) {
  Object* root = scene.create_ui_object(std::string(name), parent);
  root->rect()->size = {battle_templates::kCell, battle_templates::kCell};
  root->set_tag(std::string(tag));
  root->add_component<Image>(picture)->raycast_target = false;
  auto* hull = root->add_component<engine::BoxCollider>(Vec2{88, 88});
  set_hull_layer(*hull, layer);
  root->add_component<engine::AudioSource>();
  battle_templates::add_health_bar(scene, root, {0, -40}, 80);
  return root;
}

// The screen's edges, solid, just outside it: they hold the player's hull in and meet
// nothing else.
void build_borders(engine::Scene& scene) {
  Object* borders = scene.create_object("Borders");
  struct Edge {
    const char* name;
    Vec2 centre, size;
  };
  const float t = 200;
  for (const Edge& e :
       {Edge{"Border_left", {-kScreenW / 2 - t / 2, kScreenH / 2}, {t, kScreenH + 2 * t}},
        Edge{"Border_right", {kScreenW / 2 + t / 2, kScreenH / 2}, {t, kScreenH + 2 * t}},
        Edge{"Border_bottom", {0, -t / 2}, {kScreenW + 2 * t, t}},
        Edge{"Border_top", {0, kScreenH + t / 2}, {kScreenW + 2 * t, t}}}) {
    Object* edge = scene.create_object(e.name, borders);
    edge->set_tag(std::string(kTagBorder));
    edge->set_position(e.centre);
    set_battle_layer(*edge->add_component<engine::BoxCollider>(e.size), BattleLayer::Border);
  }
}

void build_hud(engine::Scene& scene, Object* canvas, globalFunctions* gf) {
  label(scene, "level_title", canvas, "Level", {-330, 910}, {380, 80}, 44, kTextColor,
        engine::TextAlignment::MiddleLeft);
  Object* next = button(scene, "button_NextLevel", canvas, "Next level", "images/Button",
                        {380, 905}, {280, 90}, 36);
  on_click(next, gf, &globalFunctions::NextLevel);
  Object* box = element(scene, "DataBox_panel", canvas, {-290, -840}, {460, 180});
  box->add_component<Image>("", kShade)->raycast_target = false;
  label(scene, "DataBox", box, "Data:\n", {0, 0}, {440, 160}, 28, kDimText,
        engine::TextAlignment::UpperLeft);
  box->set_active(false);
}

// Copies of the prize and the asteroid, made once their templates carry their hit
// components, each given what its clone would be given when it is made.
void fill_falling_pools(engine::Scene& scene, globalFunctions& gf) {
  Object* prize = gf.prise.get();
  Object* rock = gf.Astroid1.get();
  if (!prize || !rock || !gf.Prizes_group || !gf.Astroids_group) return;
  gf.Prizes_group->reserve_children(kPooledPrizes);
  gf.Astroids_group->reserve_children(kPooledAsteroids);
  gf.prize_pool = scene.create_object("Prize_pool")->add_component<ObjectPool>();
  gf.prize_pool->fill(*prize, kPooledPrizes);
  for (Object* copy : gf.prize_pool->copies())
    copy->add_component<engine::Rigidbody>();
  gf.asteroid_pool = scene.create_object("Asteroid_pool")->add_component<ObjectPool>();
  gf.asteroid_pool->fill(*rock, kPooledAsteroids);
  for (Object* copy : gf.asteroid_pool->copies()) {
    copy->set_tag(std::string(kTagAstroid));
    copy->add_component<prise_auto_destroy>();
  }
}

}  // namespace

void build_play_scene(engine::Scene& scene) {
  // The controller first, so that its start-up runs before any other component's.
  Object* controller = scene.create_object("GlobalFunctions");
  controller->add_component<engine::AudioSource>();
  auto* gf = controller->add_component<globalFunctions>();

  Object* background = scene.create_object("Background");
  background->set_position(kCanvasPosition);
  // The sky holds still when the picture shakes (a canvas is not shaken): the ships jolt
  // against it, and no edge of it shows.
  background->add_component<engine::Canvas>();
  auto* stars = background->add_component<Image>("images/Starfield");
  stars->size = {kScreenW, kScreenH};
  stars->raycast_target = false;
  build_borders(scene);

  // Drawn in this order: enemy, player, shots, prizes, asteroid, effects, then the canvas.
  Object* enemy_line = scene.create_object("EnemyShip_parent");
  enemy_line->set_position({0, kEnemyLine});
  Object* enemy =
      ship_root(scene, kShipEnemy, kTagEnemy, "images/O0", enemy_line, BattleLayer::EnemyHull);
  enemy->set_local_position({kEnemyStartX, 0});
  enemy->set_local_scale({kEnemyScale, kEnemyScale});
  // Placed by hand every frame; kinematic, so it pushes nothing and nothing pushes it.
  enemy->add_component<engine::Rigidbody>()->set_kinematic(true);

  Object* player =
      ship_root(scene, kShipPlayer, kTagPlayer, "images/o0", nullptr, BattleLayer::PlayerHull);
  player->set_position(kPlayerStart);
  // Steered by velocity; no gravity, no turning, no drag (the steering sets the speed).
  auto* player_body = player->add_component<engine::Rigidbody>();
  player_body->gravity_scale = 0;
  player_body->freeze_rotation = true;
  player_body->linear_damping = 0;

  Object* fires = scene.create_object("Fires_group");
  scene.create_object("Prizes_group");
  scene.create_object("Astroids_group");
  // Room for every pooled explosion at once, and for as many clones beside them (a ship
  // going whole) and the bases' fires.
  scene.create_object("Efects")->reserve_children(2 * kPooledExplosions + 4);

  Object* canvas = scene.create_ui_object("Game_main_canvas");
  canvas->rect()->size = {kScreenW, kScreenH};
  canvas->rect()->anchored_position = kCanvasPosition;
  canvas->add_component<engine::Canvas>();
  build_hud(scene, canvas, gf);
  const PlayPanels panels = build_play_panels(scene, canvas, gf);
  build_fight_extras(scene, canvas, gf, panels);
  save_problem_strip(scene, canvas);
  build_fight_effects(scene, canvas, gf);

  // Templates, never drawn: clones of them are.
  Object* templates = scene.create_object("Templates");
  templates->set_active(false);
  scene.create_object("Fireball_blue", templates)->add_component<Image>("images/Fireball_blue");
  scene.create_object("Laser_blue", templates)->add_component<Image>("images/Laser_blue");
  Object* explosion = battle_templates::build_explosion(scene, templates);
  battle_templates::build_base_fire(scene, templates);
  battle_templates::build_prize(scene, templates);
  battle_templates::build_asteroid(scene, templates);
  Object* parts = scene.create_object("All_parts_group");
  parts->set_active(false);
  battle_templates::build_part_templates(scene, parts, gf, fires);
  // The explosions of parts going mid-fight; after the templates, so that the controller's
  // field of the explosion's name finds the template.
  gf->explosions = scene.create_object("Explosion_pool")->add_component<EffectPool>();
  gf->explosions->fill(*explosion, kPooledExplosions);

  // Every object the controller names is made: its fields are bound now rather than when
  // the build returns, as the components below go on the objects they name.
  gf->bind_scene_refs();
  // Hits, the healer and prizes, on the templates and the ship roots.
  attach_hit_components(*gf);
  // Steering, the enemy's sway and the back key.
  attach_fight_controls(*gf);
  fill_falling_pools(scene, *gf);
  // The first fights' hints, last: they see in the same frame what the steering did.
  build_fight_hints(scene, canvas, gf, panels.win ? panels.win->find_child("Panel") : nullptr);
}

}  // namespace game
