/*
 * Drives the ship editor's level builder through the running scene, with taps, drags and frames
 * instead of calls into its logic. The fixture copies the level files into the test's own
 * directory and points both the resources and the builder at that copy, so a test can save or
 * spoil a level without changing the source files. A typical test opens the builder, picks a level
 * through the chooser, moves parts, and then reads part names, messages, level files or
 * GlobalVariables. Part names carry much of the checked state: where the part came from, its code,
 * and its cell as row and column counted from 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "editor_test_support.h"
#include "engine/core/log.h"
#include "engine/platform/resources.h"
#include "engine/ui/dropdown.h"
#include "game/editor/ship_editor_scene.h"
#include "game/rules/level_files.h"
#include "game/rules/number_text.h"
#include "tests/game/fight_levels.h"
#include "tests/support/error_lines.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::Object;
using namespace game::editor_testing;

// The editor in a development run over a copy of the fight tests' level files (see
// tests/game/fight_levels.h), as `--assets DIR` gives it, so the builder reads and writes the
// copy's level files.
class LevelBuilder : public EditorTest {
 protected:
  // The base fixture goes first because the copy is made below its dir_. Resources and the builder
  // get their folders separately, and both must name the same copy, or levels could be read from
  // one place and written to another.
  void SetUp() override {
    EditorTest::SetUp();
    assets_ = dir_ / "assets";
    fs::create_directories(assets_);
    fs::copy(::testing_support::FightLevels::folder(), assets_ / "levels",
             fs::copy_options::recursive);
    engine::Resources::set_assets_dir(assets_);
    set_level_builder_folder(assets_ / "levels");
  }
  // Neither setting belongs to the fixture object, so both would outlast the test; they are put
  // back before the base fixture is torn down.
  void TearDown() override {
    engine::Resources::set_assets_dir({});
    set_level_builder_folder(fs::path(GRIDFLEET_SOURCE_DIR) / "assets" / "levels");
    EditorTest::TearDown();
  }
  // Callers check the grid and the ship's measures straight after this call, so the frames these
  // need are run here.
  void open_builder() {
    open_editor(true);
    tap("BTN_builder");
    frames(15);
  }
  engine::Dropdown& chooser() { return *component<engine::Dropdown>("Dropdown_Level"); }
  // Binary mode keeps line endings as they are on disk, so a comparison is byte for byte. A file
  // that can't be opened gives an empty string, not an error.
  std::string level_text(int n) {
    std::ifstream in(assets_ / "levels" / (std::to_string(n) + ".txt"), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Replaces the whole file. The stream is a temporary, so it is flushed and closed by the end of
  // the statement, before the builder can read the level.
  void write_level(int n, const std::string& text) {
    std::ofstream(assets_ / "levels" / (std::to_string(n) + ".txt"), std::ios::binary) << text;
  }
  // The palette part offering a part code, and its slot.
  static int palette_index(const std::string& code) {
    // A code that isn't in the palette gives the number of codes, one past the last valid slot, so
    // palette() then asks for a name no part has.
    const auto& codes = builder_palette_codes();
    return static_cast<int>(std::find(codes.begin(), codes.end(), code) - codes.begin());
  }
  Object* palette(const std::string& code) {
    return part("parts_builder", "Builder_" + code + "_" + std::to_string(palette_index(code)));
  }

  // The enemy grid's part names, sorted.
  std::vector<std::string> enemy_parts() {
    // Sorted by name so that a comparison doesn't depend on the order of the objects under their
    // parent, which a shift or a drop may change.
    auto list = names("parts_enemy");
    std::sort(list.begin(), list.end());
    return list;
  }

  fs::path assets_;
};

TEST_F(LevelBuilder, ADevelopmentRunOffersTheBuilderWithAFullPaletteAndChooser) {
  open_editor(true);
  EXPECT_TRUE(shown("Builder_control"));
  EXPECT_FALSE(shown("Builder_options"));
  const auto& codes = builder_palette_codes();
  std::vector<std::string> expected;
  for (size_t k = 0; k < codes.size(); ++k)
    expected.push_back("Builder_" + codes[k] + "_" + std::to_string(k));
  EXPECT_EQ(names("parts_builder"), expected);
  for (Object* o : Main_ShipEditr_Script::live_parts(find("parts_builder")))
    EXPECT_TRUE(o->compare_tag("builder"));
  // Entries are level numbers as text, while set_value() elsewhere takes a position from 0:
  // position 0 is level 1 and position 119 is level 120.
  ASSERT_EQ(chooser().options.size(), 120u);
  EXPECT_EQ(chooser().options.front(), "1");
  EXPECT_EQ(chooser().options.back(), "120");
  EXPECT_EQ(chooser().selected_text(), "1");

  // Palette and details panel share one place.
  tap("BTN_palette");
  EXPECT_FALSE(shown("info_box"));
  EXPECT_TRUE(shown("slots_builder"));
  tap("BTN_details");
  EXPECT_TRUE(shown("info_box"));
  EXPECT_FALSE(shown("parts_builder"));
}

TEST_F(LevelBuilder, OpeningShowsTheChosenLevelAndItsMeasuresWithoutTouchingThePlayers) {
  // A value set by hand stands for the player's power. The builder shows the enemy's power in the
  // same text field, and this variable must come through unchanged.
  GlobalVariables::PlayerShipFirePower = 4.5f;
  open_builder();
  EXPECT_TRUE(se().enemy_mode);
  for (const char* hidden :
       {"BTN_save", "slots_player", "slots_storage", "parts_storage", "parts_player", "Error_box"})
    EXPECT_FALSE(shown(hidden)) << hidden;
  // Enemy_O0^_6-4 is code O0^ in row 6, column 4, which is the fifth field on the seventh line of
  // the level file.
  EXPECT_EQ(names("parts_enemy"),
            (std::vector<std::string>{"Enemy_A0^_6-3", "Enemy_O0^_6-4", "Enemy_A0^_6-5"}));
  EXPECT_TRUE(on(part("parts_enemy", "Enemy_O0^_6-4"), enemy_slot(6, 4)));
  const float power = GlobalVariables::Get_ship_power({"A0^", "O0^", "A0^"});
  EXPECT_EQ(text("TXT_ship_power"), float_text(power));
  EXPECT_FLOAT_EQ(GlobalVariables::PlayerShipFirePower, 4.5f);

  tap("BTN_close_builder");
  frames(15);
  EXPECT_FALSE(se().enemy_mode);
  EXPECT_TRUE(shown("parts_player"));
  EXPECT_EQ(text("TXT_ship_power"), "4.5");
}

// Opening or closing the builder hides the part pressed last: Rotate then turns nothing
// out of sight, and no highlight is left on it.
TEST_F(LevelBuilder, OpeningOrClosingTheBuilderEndsTheSelection) {
  // S4^ is a shaped defence, a kind that Rotate does turn, so an unchanged name further down shows
  // that the selection is gone and not that the part can't be turned.
  GlobalVariables::storage = {"S4^"};
  open_editor(true);
  Object* stored = part("parts_storage", "Storage_S4^_0");
  auto highlighted = [](Object* o) { return o->get_component<engine::Image>()->enabled(); };
  tap(stored);
  ASSERT_EQ(se().Last_selected_part.get(), stored);
  tap("BTN_builder");
  frames(15);
  EXPECT_EQ(se().Last_selected_part.get(), nullptr);
  EXPECT_FALSE(highlighted(stored));
  tap("BTN_rotate");
  EXPECT_EQ(stored->name(), "Storage_S4^_0");
  EXPECT_EQ(text("TXT_builder_message"), "Please select part to rotate");

  // An enemy shaped defence selected in the builder stays as it is once the builder closes.
  drag_drop(palette("S2"), enemy_slot(2, 2));
  Object* shaped = part("parts_enemy", "Builder_S2^_2-2");
  tap(shaped);
  ASSERT_EQ(se().Last_selected_part.get(), shaped);
  tap("BTN_close_builder");
  frames(15);
  EXPECT_EQ(se().Last_selected_part.get(), nullptr);
  EXPECT_FALSE(highlighted(shaped));
  tap("BTN_rotate");
  EXPECT_EQ(shaped->name(), "Builder_S2^_2-2");
  EXPECT_FLOAT_EQ(shaped->rotation(), 0);
  // With the builder closed the same refusal appears in the editor's error line instead of
  // TXT_builder_message.
  EXPECT_EQ(error_line(), "Please select part to rotate");
  // A part pressed after the switch is selected and turned as ever.
  tap(stored);
  tap("BTN_rotate");
  EXPECT_EQ(stored->name(), "Storage_S4>_0");
}

// At either end of the list the arrow buttons leave the choice where it is: there is no wrap from
// 1 to 120 or back, and the grid of level 120 stays as loaded.
TEST_F(LevelBuilder, TheChooserStaysWithinTheFirstAndLastLevel) {
  open_builder();
  tap("BTN_prev_level");
  EXPECT_EQ(chooser().selected_text(), "1");
  EXPECT_EQ(text("TXT_builder_message"), "Level 1 loaded");
  tap("BTN_next_level");
  EXPECT_EQ(chooser().selected_text(), "2");
  chooser().set_value(119);  // choosing an entry loads it
  frames(1);
  EXPECT_EQ(text("TXT_builder_message"), "Level 120 loaded");
  const auto level_120 = names("parts_enemy");
  tap("BTN_next_level");
  EXPECT_EQ(chooser().selected_text(), "120");
  EXPECT_EQ(names("parts_enemy"), level_120);
  EXPECT_FALSE(level_120.empty());
}

TEST_F(LevelBuilder, APalettePartCopiedOntoTheGridPointsUpAndThePaletteKeepsItsPart) {
  open_builder();
  Object* source = palette("B2");
  drag_drop(source, enemy_slot(3, 7));
  // The copy gains what the palette name lacks: ^ for pointing up, and its cell in place of the
  // palette position.
  Object* copy = part("parts_enemy", "Builder_B2^_3-7");
  EXPECT_TRUE(copy->compare_tag("enemy"));
  EXPECT_TRUE(on(copy, enemy_slot(3, 7)));
  EXPECT_FLOAT_EQ(copy->get_component<engine::CanvasGroup>()->alpha, 1);
  EXPECT_TRUE(copy->get_component<engine::CanvasGroup>()->blocks_raycasts);
  EXPECT_TRUE(on(source, builder_slot(palette_index("B2"))));
  EXPECT_EQ(source->name(), "Builder_B2_" + std::to_string(palette_index("B2")));

  // The copy is an ordinary enemy part now: it moves, and drops on taken cells go back.
  drag_drop(copy, enemy_slot(6, 4));
  EXPECT_TRUE(on(copy, enemy_slot(3, 7)));
  drag_drop(palette("D0"), enemy_slot(3, 7));
  EXPECT_EQ(part_at("parts_enemy", "3-7"), copy);
  // Three parts of level 1 plus the one copy: the refused D0 must not leave a second copy behind.
  EXPECT_EQ(names("parts_enemy").size(), 4u);
  // A palette part never reaches storage, and a part code is never turned.
  tap(palette("S2"));
  tap("BTN_rotate");
  EXPECT_EQ(palette("S2")->rotation(), 0);
}

// Level 5 is written with its base at 5-4 and an A1^ in the last column, 5-9, so that one shift to
// the right pushes the A1^ out while the base stays inside.
TEST_F(LevelBuilder, ShiftsMoveTheShipAndDropWhatLeavesTheGridButNotTheBase) {
  write_level(5,
              ",,,,,,,,,\n,,,,,,,,,\n,,,,,,,,,\n,,,,,,,,,\n,,,,,,,,,\n"
              ",,,,O0^,,,,,A1^\n,,,,,,,,,\n,,,,,,,,,\n,,,,,,,,,\n,,,,,,,,,\n");
  open_builder();
  chooser().set_value(4);
  frames(1);
  drag_drop(palette("D1"), enemy_slot(5, 2));
  tap("BTN_move_Down");
  EXPECT_EQ(enemy_parts(),
            (std::vector<std::string>{"Enemy_A1^_6-9", "Enemy_D1^_6-2", "Enemy_O0^_6-4"}));
  tap("BTN_move_Right");
  // Column 9 becomes 10 and is off the grid, so A1^ is dropped. The shift back to the left does
  // not bring it back.
  EXPECT_EQ(enemy_parts(), (std::vector<std::string>{"Enemy_D1^_6-3", "Enemy_O0^_6-5"}));
  tap("BTN_move_Left");
  EXPECT_EQ(enemy_parts(), (std::vector<std::string>{"Enemy_D1^_6-2", "Enemy_O0^_6-4"}));
  // The base goes from column 4 to 0. D1^ starts at column 2, reaches 0 after two shifts and is
  // dropped by the third.
  for (int i = 0; i < 4; ++i)
    tap("BTN_move_Left");
  EXPECT_EQ(enemy_parts(), (std::vector<std::string>{"Enemy_O0^_6-0"}));
  tap("BTN_move_Left");
  EXPECT_EQ(text("TXT_builder_message"), "The enemy base cannot leave the grid");
  EXPECT_EQ(enemy_parts(), (std::vector<std::string>{"Enemy_O0^_6-0"}));
}

TEST_F(LevelBuilder, ALevelSavedInTheBuilderIsWhatTheFightReads) {
  open_builder();
  chooser().set_value(2);  // level 3
  frames(15);
  ASSERT_EQ(names("parts_enemy"),
            (std::vector<std::string>{"Enemy_A1^_4-4", "Enemy_A1^_5-4", "Enemy_O0^_6-4"}));
  drag_drop(palette("E0"), enemy_slot(6, 5));
  drag_drop(part("parts_enemy", "Enemy_A1^_4-4"), enemy_slot(7, 4), Pointer::Mouse);
  drag_drop(part("parts_enemy", "Enemy_A1^_5-4"), builder_slot(0));  // deleted on the palette
  tap("BTN_save_level");
  EXPECT_EQ(text("TXT_builder_message"), "Level 3 saved");
  // Ten lines of ten fields, so nine commas each, with empty cells written as nothing between the
  // commas.
  EXPECT_EQ(level_text(3),
            ",,,,,,,,,\n,,,,,,,,,\n,,,,,,,,,\n,,,,,,,,,\n,,,,,,,,,\n,,,,,,,,,\n"
            ",,,,O0^,E0^,,,,\n,,,,A1^,,,,,\n,,,,,,,,,\n,,,,,,,,,\n");
  // Reads the saved file back through the game's own loading, where an empty cell becomes three
  // spaces and not an empty string.
  ASSERT_TRUE(GlobalVariables::Update_EnemyShipParts(3));
  EXPECT_EQ(GlobalVariables::EnemyShipParts(6, 5), std::optional<std::string>("E0^"));
  EXPECT_EQ(GlobalVariables::EnemyShipParts(7, 4), std::optional<std::string>("A1^"));
  EXPECT_EQ(GlobalVariables::EnemyShipParts(4, 4), std::optional<std::string>("   "));
}

TEST_F(LevelBuilder, ALayoutThatIsNoLevelIsNotWritten) {
  open_builder();
  const std::string before = level_text(1);
  // Two enemy bases.
  drag_drop(palette("O0"), enemy_slot(0, 0));
  tap("BTN_save_level");
  EXPECT_EQ(text("TXT_builder_message"),
            "Level not saved: an enemy ship needs exactly one base (O0), this one has 2");
  EXPECT_EQ(level_text(1), before);
  // The builder's own drops keep one base: it is refused on the palette and the delete area.
  Object* base = part("parts_enemy", "Enemy_O0^_6-4");
  drag_drop(base, builder_slot(4));
  EXPECT_TRUE(on(base, enemy_slot(6, 4)));
  EXPECT_EQ(text("TXT_builder_message"), "Can't delete base");
  // The ship still has two bases, so this refused save replaces the message. Without it the last
  // check could pass on the text left by the drop before.
  tap("BTN_save_level");
  drag_drop(base, find("Delete_area"));
  EXPECT_TRUE(on(base, enemy_slot(6, 4)));
  EXPECT_EQ(text("TXT_builder_message"), "Can't delete base");
}

TEST_F(LevelBuilder, AFailedLoadLeavesAnEmptyGridSoTheSaveCannotCopyTheLevelBefore) {
  write_level(2, std::string(11, '\n'));  // empty lines: no enemy base, no level
  // The expected error is announced before the load that causes it.
  test_support::expect_error("levels/2.txt has 0 enemy bases instead of 1");
  open_builder();
  // The grid must hold level 1's parts first, or finding it empty after the failed load would
  // prove nothing.
  ASSERT_EQ(names("parts_enemy").size(), 3u);
  tap("BTN_next_level");
  EXPECT_TRUE(names("parts_enemy").empty());
  EXPECT_EQ(text("TXT_builder_message"), "Level 2 could not be read; the grid is empty");
  tap("BTN_save_level");
  EXPECT_EQ(level_text(2), std::string(11, '\n'));
}

TEST_F(LevelBuilder, MarkingEveryLevelPassedOpensThemAll) {
  open_builder();
  tap("BTN_all_levels_passed");
  // One past the last level, 120, so that the last one counts as passed too.
  EXPECT_EQ(GlobalVariables::level_max, 121);
}

}  // namespace
}  // namespace game
