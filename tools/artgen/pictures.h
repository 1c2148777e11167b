#pragma once

#include <string>
#include <vector>

#include "svg.h"

namespace artgen {

struct Picture {
  std::string name;  // file name without ".svg"; the game asks for "images/" + name
  std::string purpose;
  std::string svg;
};

// Colours shared by every picture so the game has one look.
namespace palette {
inline const char* outline = "#0b0f16";
inline const char* steel_light = "#6f7e94";
inline const char* steel = "#454f60";
inline const char* steel_dark = "#222935";
inline const char* rivet = "#a3b1c4";
inline const char* highlight = "#c9d6e8";
inline const char* player = "#3d9bff";
inline const char* player_glow = "#a8dcff";
inline const char* enemy = "#ff4d3d";
inline const char* enemy_glow = "#ffc2a8";
inline const char* fire = "#ff8a1f";
inline const char* fire_glow = "#ffd57a";
inline const char* laser = "#5ee7ff";
inline const char* anti_laser = "#9dff6a";
inline const char* blast = "#e54dff";
inline const char* heal = "#3ee07a";
inline const char* shield = "#4fd8ff";
inline const char* laser_shield = "#ffb347";
// Rarity colours of the part catalogue: "Common", "Rare", "Epic".
inline const char* common = "#dedede";
inline const char* rare = "#abfa2e";
inline const char* epic = "#d54ef5";
}  // namespace palette

// One picture per row of the part table, in its order, named by the part code.
std::vector<Picture> part_pictures();
// The outline a shaped block ("S" + level) is drawn along: SVG path data in its picture's
// frame (0 to 100, y down), which its collision outline in a fight follows.
std::string shaped_block_outline(int level);
std::vector<Picture> shot_pictures();
std::vector<Picture> effect_pictures();
std::vector<Picture> fight_effect_pictures();
std::vector<Picture> interface_pictures();

// Number of frames of each frame animation; the pictures are named <name>_0 .. <name>_(n-1).
inline constexpr int explosion_frames = 8;
inline constexpr int base_fire_frames = 6;

}  // namespace artgen
