#pragma once

#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace engine {
class Image;
class Object;
}  // namespace engine

namespace game {

// What a fight builds its ships from: the part templates, the two ship roots (each its own
// ship's base) and the sprites the player's shots take.
struct PartTemplates {
  engine::Object* parts = nullptr;  // holds a template per part code, named by it
  engine::Object* player_base = nullptr;
  engine::Object* enemy_base = nullptr;
  const engine::Image* player_fireball = nullptr;
  const engine::Image* player_laser = nullptr;

  // The template of a part code: the ship roots for "o0" and "O0"; null when there is none.
  engine::Object* find(std::string_view type, std::string_view level) const;
};

// A ship root taken to the origin, unturned, while its parts are placed, so that a part's
// world place is its place in the ship; put back where it was once they are.
struct ShipFrame {
  std::string ship_name;  // "Player" or "Enemy", the root's name when assembly starts
  engine::Vec2 home;
  bool sized = false;  // the root has a rectangle: one grid cell's size
  engine::Vec2 cell;
};

// Builds a fight's ship part by part: every part placed in the ship, named, tagged and on its
// ship's hull layer, its status-grid cells filled with its full defence.
class ShipAssembly {
 public:
  ShipAssembly(const PartTemplates& templates, engine::Vec2 cell_size)
      : templates_(templates), cell_size_(cell_size) {}

  static ShipFrame begin(engine::Object& ship);
  // The enemy is turned to face the player, so its parts end up mirrored through its base;
  // then the ship goes home and is shown.
  static void finish(engine::Object& ship, const ShipFrame& frame);

  // One part of the ship at grid cell (y, x), the base being at (base_y, base_x): the base
  // is the ship root itself; any other part a clone of its template, placed one cell size
  // per grid step from the base and turned by its direction mark. Returns the part object,
  // null for a code with no template.
  engine::Object* place(engine::Object& ship, int y, int x, int base_y, int base_x,
                        const std::string& code, const std::string& ship_name) const;

  // A part's shots take their ship's name and the part's strength (the player's fireballs
  // and lasers their blue sprites); its health bar the full size.
  void prepare_children(engine::Object& part, const std::string& ship_name, const std::string& type,
                        int level) const;

 private:
  // The status grids, the shots and health bar, the tag, the hull layer and the shield.
  void prepare_part(engine::Object& ship, engine::Object& part, const engine::Object* tmpl,
                    const std::string& code, int y, int x, const std::string& ship_name) const;

  PartTemplates templates_;
  engine::Vec2 cell_size_;
};

}  // namespace game
