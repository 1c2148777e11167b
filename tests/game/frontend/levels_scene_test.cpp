#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/input.h"
#include "engine/ui/rect_geometry.h"
#include "engine/ui/scroll_view.h"
#include "frontend_test_support.h"
#include "tests/support/error_lines.h"

namespace game {
namespace {

using engine::Color;
using engine::Log;
using namespace game::frontend_testing;

constexpr Color kStronger{34, 106, 38, 255};
constexpr Color kWeaker{115, 44, 40, 255};

class LevelSelect : public FrontendTest {
 protected:
  // A later visit of the level select: the game has started, so the panel may open by itself.
  void return_to_levels() {
    GlobalVariables::game_started = true;
    open("Levels");
  }
  Color bar(const char* name) { return component<engine::Image>(name)->color; }
  // Whether a level's button lies wholly inside the map as it is shown.
  bool in_map_view(int level) {
    const engine::Rect view = find("Map")->rect()->world_rect();
    const engine::Rect b = level_button(level)->rect()->world_rect();
    return b.y >= view.y && b.y + b.h <= view.y + view.h;
  }
};

TEST_F(LevelSelect, FirstVisitWithAFreshSaveOpensLevelOneOnly) {
  open("Levels");
  EXPECT_TRUE(Log::contains("File not found"));
  EXPECT_TRUE(Log::contains("Load file"));
  EXPECT_TRUE(Log::contains("game_started = false"));
  EXPECT_TRUE(save_exists());
  EXPECT_TRUE(GlobalVariables::game_started);
  EXPECT_EQ(GlobalVariables::level, 1);
  EXPECT_FALSE(levels().run_show_start_level_ui);
  EXPECT_FALSE(shown("start_level_ui"));

  for (int n = 1; n <= 120; ++n) {
    engine::Object* b = level_button(n);
    ASSERT_NE(b, nullptr) << n;
    EXPECT_TRUE(b->active_self()) << n;
    EXPECT_EQ(b->get_component_in_children<engine::Text>()->text, std::to_string(n));
    EXPECT_EQ(b->get_component<engine::Button>()->interactable(), n == 1) << n;
  }
  EXPECT_EQ(level_button(121), nullptr);
  EXPECT_FALSE(badge(1, "NewPart_unknown"));
  EXPECT_FALSE(badge(1, "NewPart_saw"));
  frames(1);
  EXPECT_FALSE(level_button(1)->find_child("Lock")->get_component<engine::Image>()->enabled());
  EXPECT_TRUE(level_button(2)->find_child("Lock")->get_component<engine::Image>()->enabled());

  // The player's ship as it starts: 4.5 power, 19 defence.
  EXPECT_EQ(text("TXT_player_ship_power"), "4.5");
  EXPECT_EQ(text("TXT_player_ship_defence"), "19");
  EXPECT_EQ(tile_text("A0", "name"), "Basic fire");
  EXPECT_EQ(tile_text("O0", "name"), "Enemy base");
}

// The tile fields go with the part table's tiles in the panel's order: each field holds the
// tile of the part it is paired with, which shows that part's name.
TEST_F(LevelSelect, EveryTileFieldHoldsTheTileOfItsPart) {
  open("Levels");
  const auto& tiles = Global_Levels::part_tiles();
  ASSERT_EQ(tiles.size(), 18u);
  for (const auto& t : tiles) {
    engine::Image* image = (levels().*t.tile).get();
    ASSERT_NE(image, nullptr) << t.code;
    EXPECT_EQ(image->object(), tile(t.code)) << t.code;
    EXPECT_EQ(tile_text(t.code, "name"),
              GlobalVariables::GetPartName(t.part.type(), t.part.level()));
  }
  EXPECT_EQ(tiles.front().code, "O0");
  EXPECT_EQ(tiles.back().code, "H0");
}

TEST_F(LevelSelect, ButtonsFollowTheMapLayoutAndTheMapOpensAtTheCurrentLevel) {
  // At 1080 x 1920 a level button is 490.9 wide and high; a row is a twelfth of that higher
  // than the one below (u = 40.9), the columns 196.4 apart around the middle.
  GlobalVariables::level = 0;
  open("Levels");
  engine::Object* tmpl = find("BTN_Level_template");
  engine::Object* content = find("ScrollViewContent");
  EXPECT_NEAR(content->rect()->height(), 7118.18f, 0.01f);
  // The first visit opens at the player's progress (level_max 1, not `level` 0):
  // (1 - 10) / 5 = -1 row, so the map is raised by 5 u.
  EXPECT_NEAR(content->rect()->anchored_position.y, 204.55f, 0.01f);
  const struct {
    int level;
    engine::Vec2 at;
  } buttons[] = {{1, {-392.73f, 40.91f}}, {5, {392.73f, 40.91f}},      {6, {-392.73f, 245.45f}},
                 {58, {0, 2290.91f}},     {116, {-392.73f, 4745.45f}}, {120, {392.73f, 4745.45f}}};
  for (const auto& b : buttons) {
    const engine::Vec2 at = level_button(b.level)->rect()->anchored_position;
    EXPECT_NEAR(at.x, b.at.x, 0.01f) << b.level;
    EXPECT_NEAR(at.y, b.at.y, 0.01f) << b.level;
    EXPECT_EQ(level_button(b.level)->local_scale(), tmpl->local_scale());
  }

  // Any open level comes into view when the map opens; rows of five do not overlap. The
  // rows to scroll by are (level - 10) / 5 cut toward zero: -1 for level 1, 0 for level 8,
  // each 5 u.
  for (auto [level, y] :
       {std::pair{1, 204.55f}, {8, 0.0f}, {37, -1022.73f}, {60, -2045.45f}, {119, -4295.45f}}) {
    GlobalVariables::level = level;
    GlobalVariables::level_max = level;
    open("Levels");
    EXPECT_NEAR(find("ScrollViewContent")->rect()->anchored_position.y, y, 0.01f) << level;
    engine::Rect view = find("Map")->rect()->world_rect();
    engine::Rect b = level_button(level)->rect()->world_rect();
    EXPECT_GE(b.y, view.y) << level;
    EXPECT_LE(b.y + b.h, view.y + view.h) << level;
  }
  // Scrolled to either end, the map shows the first or the last row, not empty space.
  auto* scroll = find("Map")->get_component<engine::ScrollView>();
  const engine::Rect view = find("Map")->rect()->world_rect();
  scroll->set_vertical_normalized_position(1);
  engine::Rect top = level_button(120)->rect()->world_rect();
  EXPECT_LE(top.y + top.h, view.y + view.h);
  EXPECT_GT(top.y, view.y + view.h - 600);
  scroll->set_vertical_normalized_position(0);
  engine::Rect bottom = level_button(1)->rect()->world_rect();
  EXPECT_GE(bottom.y, view.y);
  EXPECT_LT(bottom.y, view.y + 200);

  engine::Rect a = level_button(1)->rect()->world_rect();
  engine::Rect b = level_button(6)->rect()->world_rect();
  engine::Rect c = level_button(2)->rect()->world_rect();
  EXPECT_LT(a.y + a.h, b.y);
  EXPECT_LT(a.x + a.w, c.x);
}

TEST_F(LevelSelect, TheMapOpensAtThePlayersProgressAndFollowsTheArrows) {
  // A save with 50 levels won, read by a new process: `level` is 0 on the first visit.
  GlobalVariables::level_max = 51;
  open("Main");
  GlobalVariables::restore_initial_state();
  new_runtime();
  open("Main");
  ASSERT_EQ(GlobalVariables::level_max, 51);
  ASSERT_EQ(GlobalVariables::level, 0);
  press("BTN_start_game");
  frames(2);
  ASSERT_EQ(scene_name(), "Levels");
  EXPECT_TRUE(in_map_view(50));
  EXPECT_TRUE(in_map_view(51));
  EXPECT_FALSE(in_map_view(1));

  // The arrows step the start panel 35 levels back; closing it shows that level.
  press("BTN_level_50");
  for (int i = 0; i < 35; ++i)
    press("BTN_prev_level");
  ASSERT_EQ(text("start_level_ui_title"), "Level 15");
  EXPECT_FALSE(in_map_view(15));
  press("BTN_close_start_level");
  EXPECT_FALSE(shown("start_level_ui"));
  EXPECT_TRUE(in_map_view(15));
  EXPECT_FALSE(in_map_view(50));

  // Dragged away by hand and a level pressed there, the map stays where the player put it.
  auto* scroll = find("Map")->get_component<engine::ScrollView>();
  scroll->set_vertical_normalized_position(0);
  press("BTN_level_3");
  press("BTN_close_start_level");
  EXPECT_TRUE(in_map_view(1));
  EXPECT_FLOAT_EQ(scroll->vertical_normalized_position(), 0);
}

// The packaged levels, every one open: each badged level's start panel marks one tile new.
TEST_F(LevelSelect, EveryBadgeOfThePackagedLevelsHasATileMarkedNew) {
  GlobalVariables::level_max = 121;
  open("Levels");
  int badged = 0;
  for (int n = 2; n <= 120; ++n) {
    if (!badge(n, "NewPart_saw")) continue;
    ++badged;
    press("BTN_level_" + std::to_string(n));
    int marked = 0;
    for (const auto& t : Global_Levels::part_tiles())
      marked += tile_new(t.code) ? 1 : 0;
    EXPECT_EQ(marked, 1) << "level " << n;
    press("BTN_close_start_level");
  }
  EXPECT_GE(badged, 20);
}

TEST_F(LevelSelect, ReturnAfterAWonFightOpensTheStartPanelOfTheNextLevel) {
  open("Levels");
  ASSERT_FALSE(shown("start_level_ui"));
  // Won level 7: the fight moved on to level 8, and its scene leads back here.
  GlobalVariables::level = 8;
  GlobalVariables::level_max = 8;
  GlobalVariables::levels_stars[7] = 2;
  // The panel that opens by itself weighs the ship as it is, whatever values the ship
  // editor left behind for edits it did not save.
  GlobalVariables::PlayerShipFirePower = 50;
  GlobalVariables::PlayerShipDefence = 50;
  Log::clear();
  open("Levels");
  EXPECT_FALSE(Log::contains("game_started = false"));
  EXPECT_FALSE(Log::contains("Load file"));
  EXPECT_TRUE(shown("start_level_ui"));
  EXPECT_EQ(text("start_level_ui_title"), "Level 8");
  EXPECT_TRUE(level_button(8)->get_component<engine::Button>()->interactable());
  EXPECT_FALSE(level_button(9)->get_component<engine::Button>()->interactable());
  EXPECT_TRUE(shown("enemy_stronger"));
  EXPECT_FALSE(shown("player_stronger"));
  // Stars of level 7, none on 8.
  auto star = [&](int n, int k) {
    return level_button(n)
        ->find_child("Star_" + std::to_string(k))
        ->get_component<engine::Toggle>()
        ->is_on();
  };
  EXPECT_TRUE(star(7, 1));
  EXPECT_TRUE(star(7, 2));
  EXPECT_FALSE(star(7, 3));
  EXPECT_FALSE(star(8, 1));
  EXPECT_EQ(text("TXT_player_ship_power"), "4.5");
  EXPECT_FLOAT_EQ(GlobalVariables::PlayerShipFirePower, 4.5f);
  EXPECT_FLOAT_EQ(GlobalVariables::PlayerShipDefence, 19.0f);
}

TEST_F(LevelSelect, ARestartAskedForInAFightGoesStraightOnToTheFight) {
  int fights = 0;
  runtime_->register_scene("Play", [&fights](engine::Scene&) { ++fights; });
  GlobalVariables::game_started = true;
  GlobalVariables::level = 5;
  GlobalVariables::level_max = 6;
  GlobalVariables::next_scene = "Play";
  open("Levels");
  EXPECT_EQ(scene_name(), "Play");
  EXPECT_EQ(fights, 1);
  EXPECT_EQ(GlobalVariables::next_scene, "");
  EXPECT_EQ(GlobalVariables::level, 5);
  // The level select's start ran to its end before the change: the save was written too.
  EXPECT_TRUE(save_exists());
  EXPECT_FLOAT_EQ(GlobalVariables::PlayerShipFirePower, 4.5f);
}

TEST_F(LevelSelect, ThePlayButtonOpensTheFightOnTheChosenLevel) {
  open("Levels");
  press("BTN_level_1");
  press("BTN_play_level");
  frames(1);
  EXPECT_EQ(scene_name(), "Play");
  EXPECT_EQ(GlobalVariables::level, 1);
  EXPECT_EQ(text("level_title"), "Level 1");
}

TEST_F(LevelSelect, BadgesMarkLevelsThatBringACellTextNotMetBefore) {
  set_level_lists({
      {"O0^", "A0^"},                // 1: everything is new, but level 1 shows no badge
      {"O0^", "A0^"},                // 2: nothing new
      {"O0^", "A1^", "B0^", "A0^"},  // 3: A1^ and B0^ are new; B0^ is the level's new part
      {"O0^", "A1>"},                // 4: the same part code turned another way is new
      {"O0^", "B0^"},                // 5: nothing new
  });
  GlobalVariables::level_max = 3;
  open("Levels");
  for (const char* b : {"NewPart_unknown", "NewPart_saw"}) {
    EXPECT_FALSE(badge(1, b));
    EXPECT_FALSE(badge(2, b));
    EXPECT_FALSE(badge(5, b));
  }
  EXPECT_TRUE(badge(3, "NewPart_saw"));
  EXPECT_FALSE(badge(3, "NewPart_unknown"));
  EXPECT_TRUE(badge(4, "NewPart_unknown"));
  EXPECT_FALSE(badge(4, "NewPart_saw"));

  press("BTN_level_3");
  EXPECT_TRUE(shown("start_level_ui"));
  EXPECT_TRUE(tile_new("B0"));
  EXPECT_FALSE(tile_new("A1"));
  EXPECT_FALSE(tile_new("A0"));
  EXPECT_FALSE(tile_new("O0"));

  levels().show_start_level_ui(4, "A1>");
  EXPECT_TRUE(tile_new("A1"));
  EXPECT_FALSE(tile_new("B0"));
  levels().show_start_level_ui(1, "A0^");  // level 1 never marks a part
  EXPECT_FALSE(tile_new("A0"));

  // Once level 4 is open its badge says the part has been seen.
  GlobalVariables::level_max = 4;
  open("Levels");
  EXPECT_TRUE(badge(4, "NewPart_saw"));
  EXPECT_FALSE(badge(4, "NewPart_unknown"));
}

TEST_F(LevelSelect, TilesCountEveryCellOfAPartCodeAndShowItsRarity) {
  set_level_lists({{"O0^", "A2^", "A2>", "D0^"}});
  open("Levels");
  press("BTN_level_1");
  EXPECT_EQ(tile_text("A2", "amount"), "x2");
  EXPECT_EQ(tile_text("D0", "amount"), "x1");
  EXPECT_EQ(tile_text("O0", "amount"), "x1");
  EXPECT_TRUE(tile("A2")->get_component<engine::Image>()->enabled());
  EXPECT_TRUE(tile("A2")->find_child("name")->get_component<engine::Text>()->enabled());
  // A part the level does not hold: no picture, no name, no count; the frame stays white.
  EXPECT_EQ(tile_text("A0", "amount"), "");
  EXPECT_FALSE(tile("A0")->get_component<engine::Image>()->enabled());
  EXPECT_FALSE(tile("A0")->find_child("name")->get_component<engine::Text>()->enabled());
  EXPECT_EQ(tile("A0")->parent()->get_component<engine::Image>()->color, Color::white());

  const RarityColor want =
      GlobalVariables::prise_rarity_color.at(GlobalVariables::getPriseRarity("A", 2));
  EXPECT_EQ(tile("A2")->parent()->get_component<engine::Image>()->color,
            (Color{want.r, want.g, want.b, want.a}));
  EXPECT_EQ(Global_Levels::count_parts({"A2^", "A2>", "B2^", "A1^"}, "A2"), 2);

  // The next level's panel starts again from white frames.
  set_level_lists({{"O0^", "A2^"}, {"O0^"}});
  levels().show_start_level_ui(2, "");
  EXPECT_EQ(tile("A2")->parent()->get_component<engine::Image>()->color, Color::white());
  EXPECT_EQ(tile_text("A2", "amount"), "");
}

TEST_F(LevelSelect, AnEqualMatchCountsForThePlayer) {
  // The enemy of level 1 is the player's own ship: power and defence tie.
  std::vector<std::string> own;
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x)
      if (GlobalVariables::PlayerShipParts(y, x) != "   ")
        own.push_back(GlobalVariables::PlayerShipParts(y, x));
  std::vector<std::string> stronger = own;
  stronger.push_back("A0^");
  set_level_lists({own, stronger});
  GlobalVariables::level_max = 2;
  open("Levels");

  press("BTN_level_1");
  EXPECT_EQ(text("TXT_enemy_ship_power"), "4.5");
  EXPECT_EQ(text("TXT_enemy_ship_defence"), "19");
  EXPECT_EQ(text("TXT_player_ship_power"), "4.5");
  EXPECT_TRUE(shown("player_stronger"));
  EXPECT_FALSE(shown("enemy_stronger"));
  EXPECT_EQ(bar("Player_Ship_power"), kStronger);
  EXPECT_EQ(bar("Enemy_Ship_power"), kWeaker);

  press("BTN_level_2");
  EXPECT_FALSE(shown("player_stronger"));
  EXPECT_TRUE(shown("enemy_stronger"));
  EXPECT_EQ(bar("Player_Ship_power"), kWeaker);
  EXPECT_EQ(bar("Enemy_Ship_power"), kStronger);
  EXPECT_EQ(text("TXT_enemy_ship_power"), "4.9");  // one more basic gun
  EXPECT_EQ(text("TXT_enemy_ship_defence"), "21");
}

TEST_F(LevelSelect, NextAndPreviousStopAtTheEnds) {
  GlobalVariables::level_max = 3;
  open("Levels");
  press("BTN_level_3");
  press("BTN_next_level");  // 3 is the highest open level
  EXPECT_EQ(GlobalVariables::level, 3);
  EXPECT_EQ(text("start_level_ui_title"), "Level 3");
  press("BTN_prev_level");
  EXPECT_EQ(GlobalVariables::level, 2);
  EXPECT_EQ(text("start_level_ui_title"), "Level 2");
  press("BTN_prev_level");
  press("BTN_prev_level");  // level 1 has no previous
  EXPECT_EQ(GlobalVariables::level, 1);
  EXPECT_EQ(text("start_level_ui_title"), "Level 1");
  press("BTN_next_level");
  EXPECT_EQ(GlobalVariables::level, 2);

  // With every level won, the last level has no next.
  GlobalVariables::level_max = 121;
  GlobalVariables::level = 120;
  return_to_levels();
  EXPECT_EQ(text("start_level_ui_title"), "Level 120");
  press("BTN_next_level");
  EXPECT_EQ(GlobalVariables::level, 120);
}

TEST_F(LevelSelect, AfterTheLastLevelIsWonTheMapEndsWithUnderConstruction) {
  GlobalVariables::level_max = 121;
  GlobalVariables::level = 121;  // where a win on level 120 leaves the fight
  return_to_levels();
  EXPECT_TRUE(shown("Under_const"));
  EXPECT_FALSE(shown("start_level_ui"));
  EXPECT_TRUE(level_button(120)->get_component<engine::Button>()->interactable());
  engine::Rect last_row = level_button(116)->rect()->world_rect();
  engine::Rect under = find("Under_const")->rect()->world_rect();
  EXPECT_GT(under.y, last_row.y + last_row.h);
  EXPECT_NEAR(find("Under_const")->rect()->anchored_position.y,
              level_button(116)->rect()->anchored_position.y + under.h, 0.01f);
}

TEST_F(LevelSelect, StarsShowWhatWasEarnedAndAShortStarListShowsNone) {
  GlobalVariables::level_max = 6;
  GlobalVariables::levels_stars = {0, 3, 1, 0, 2};  // levels 5 and on have no entry
  open("Levels");
  auto stars = [&](int n) {
    int on = 0;
    for (int k = 1; k <= 3; ++k)
      on += level_button(n)
                ->find_child("Star_" + std::to_string(k))
                ->get_component<engine::Toggle>()
                ->is_on();
    return on;
  };
  EXPECT_EQ(stars(1), 3);
  EXPECT_EQ(stars(2), 1);
  EXPECT_EQ(stars(3), 0);
  EXPECT_EQ(stars(4), 2);
  EXPECT_EQ(stars(5), 0);
  EXPECT_EQ(stars(6), 0);
}

TEST_F(LevelSelect, TheNewPartBadgeFollowsTheGameState) {
  GlobalVariables::user_has_new_part = true;
  open("Levels");
  EXPECT_TRUE(component<engine::Image>("user_has_new_part")->enabled());
  GlobalVariables::user_has_new_part = false;
  return_to_levels();
  EXPECT_FALSE(component<engine::Image>("user_has_new_part")->enabled());
}

TEST_F(LevelSelect, APointerClickOnAnOpenLevelOpensItsPanel) {
  GlobalVariables::level_max = 2;
  open("Levels");
  frames(1);
  click_at(level_button(2));
  EXPECT_TRUE(shown("start_level_ui"));
  EXPECT_EQ(GlobalVariables::level, 2);
  // The click reached the button, not the stars on it: they only show.
  EXPECT_FALSE(level_button(2)->find_child("Star_1")->get_component<engine::Toggle>()->is_on());

  // While the panel is open the map beneath takes no clicks.
  click_at(level_button(1));
  EXPECT_EQ(GlobalVariables::level, 2);

  // A locked level answers nothing.
  click_at(find("BTN_close_start_level"));
  EXPECT_FALSE(shown("start_level_ui"));
  click_at(level_button(3));
  EXPECT_FALSE(shown("start_level_ui"));
  EXPECT_EQ(GlobalVariables::level, 2);
}

TEST_F(LevelSelect, DraggingOverTheButtonsScrollsTheMap) {
  GlobalVariables::level_max = 60;
  GlobalVariables::level = 60;
  open("Levels");
  frames(1);
  const float before = level_button(58)->position().y;
  const engine::Vec2 from = scene().camera().world_to_screen(level_button(58)->position());
  engine::Input::mouse_down(from);
  frames(1);
  for (int i = 1; i <= 10; ++i) {
    engine::Input::mouse_move(from + engine::Vec2{0, 40.0f * static_cast<float>(i)});
    frames(1);
  }
  engine::Input::mouse_up(from + engine::Vec2{0, 400});
  frames(1);
  // Dragged down the screen: the map follows the finger and shows lower levels.
  EXPECT_NEAR(level_button(58)->position().y, before - 400, 1.0f);
  EXPECT_FALSE(shown("start_level_ui"));  // a drag is no click
}

TEST_F(LevelSelect, BackClosesThePanelThenLeadsToTheMainMenu) {
  GlobalVariables::level_max = 4;
  GlobalVariables::level = 4;
  return_to_levels();
  ASSERT_TRUE(shown("start_level_ui"));
  engine::Input::press_back();
  frames(1);
  EXPECT_FALSE(shown("start_level_ui"));
  EXPECT_EQ(scene_name(), "Levels");
  engine::Input::press_back();
  frames(2);
  EXPECT_EQ(scene_name(), "Main");
  EXPECT_FALSE(GlobalVariables::game_started);
}

TEST_F(LevelSelect, TheMenuButtonLeadsToTheMainMenu) {
  open("Levels");
  press("BTN_main_menu");
  frames(1);
  EXPECT_EQ(scene_name(), "Main");
}

}  // namespace
}  // namespace game
