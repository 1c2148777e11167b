/*
 * Shows a save file as one line of JSON. print_save() gets either the decoded data or an error
 * from read_save_file(), and game_data_json() turns the data into text. The helpers append to one
 * string that is passed along, so the pieces must be added in output order.
 */
#include "game/persistence/print_save.h"

#include "game/persistence/save_file.h"
#include "game/rules/global_variables.h"

namespace game {
namespace {

void append_text(std::string& out, const std::string& s) {
  static const char* hex = "0123456789abcdef";
  out += '"';
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      out += "\\u00";
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  out += '"';
}

template <typename T, typename F>
void append_list(std::string& out, const std::vector<T>& items, F&& each) {
  out += '[';
  for (size_t i = 0; i < items.size(); ++i) {
    // The comma goes before each item but the first, so an empty list gives [] and none trails.
    if (i) out += ',';
    each(items[i]);
  }
  out += ']';
}

}  // namespace

std::string game_data_json(const GameData& data) {
  std::string out = "{\"level_max\":" + std::to_string(data.level_max);
  out += ",\"storage\":";
  append_list(out, data.storage.value_or(std::vector<std::string>{}),
              [&](const std::string& s) { append_text(out, s); });
  out += ",\"PlayerShipParts\":[";
  // The grid is printed as a list of rows, y outside and x inside; without a grid the outer list
  // stays empty.
  if (data.PlayerShipParts) {
    const SavedShipGrid& grid = *data.PlayerShipParts;
    for (int y = 0; y < grid.rows(); ++y) {
      if (y) out += ',';
      out += '[';
      for (int x = 0; x < grid.cols(); ++x) {
        if (x) out += ',';
        // An absent cell becomes three spaces rather than null, so each entry is a string.
        append_text(out, grid(y, x).value_or("   "));
      }
      out += ']';
    }
  }
  out += "],\"user_has_new_part\":";
  out += data.user_has_new_part ? "true" : "false";
  auto number = [&](int v) { out += std::to_string(v); };
  out += ",\"user_new_parts_storage_location\":";
  append_list(out, data.user_new_parts_storage_location.value_or(std::vector<int>{}), number);
  out += ",\"levels_stars\":";
  append_list(out,
              data.levels_stars.value_or(
                  std::vector<int>(static_cast<size_t>(GlobalVariables::level_last) + 1, 0)),
              number);
  out += '}';
  return out;
}

int print_save(const std::string& path, std::FILE* out, std::FILE* err) {
  nrbf::Result<GameData> data = read_save_file(path);
  // Failures go to err alone, leaving out free of anything that is not JSON.
  if (!data) {
    std::fprintf(err, "gridfleet: %s is not a usable save file: %s\n", path.c_str(),
                 data.error().message.c_str());
    return 1;
  }
  std::fprintf(out, "%s\n", game_data_json(data.value()).c_str());
  return 0;
}

}  // namespace game
