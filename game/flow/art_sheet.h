#pragma once

#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace game {

// The scene "art-sheet": every picture of the game laid out with its name, at the size it
// has in a fight, for review (`gridfleet --scene art-sheet`).
inline constexpr const char* kArtSheetScene = "art-sheet";

// The pictures the sheet shows, in order: the part picture of every row of the part table
// (its order), then every other picture of images/ by name.
std::vector<std::string> art_sheet_pictures();

void build_art_sheet(engine::Scene& scene);

}  // namespace game
