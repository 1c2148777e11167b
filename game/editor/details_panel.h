#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {

class Main_ShipEditr_Script;

// The texts of the editor that describe: the details of the part pressed last, the power
// and defence of the ship being edited, the error line; and the place the details panel
// shares with the builder's palette.
class DetailsPanel {
 public:
  explicit DetailsPanel(Main_ShipEditr_Script& se) : se_(se) {}

  // The details of the part an object of this name shows. A palette part's part code
  // leaves the panel as it was.
  void show_part(std::string_view part_name);
  // Power and defence of a ship's codes; those of the player's ship are kept in the game
  // state, where the level select reads them.
  void show_ship(const std::vector<std::string>& codes, bool players_ship);
  void set_error_line(const std::string& text);
  // The details panel, or the palette in its place.
  void show_details();
  void show_palette();

 private:
  Main_ShipEditr_Script& se_;
};

}  // namespace game
