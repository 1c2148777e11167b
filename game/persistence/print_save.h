#pragma once

#include <cstdio>
#include <string>

#include "game/persistence/game_data.h"

namespace game {

// The six fields as one line of JSON, as the game would load them: absent lists as empty
// lists, absent stars as a zero for every level, absent grid cells as empty cells.
std::string game_data_json(const GameData& data);

// `gridfleet --print-save FILE`: prints the save file's fields as JSON to out and answers
// 0, or prints why the file is not a usable save to err and answers 1.
int print_save(const std::string& path, std::FILE* out = stdout, std::FILE* err = stderr);

}  // namespace game
