/*
 * Checks how a fight starts: when it is refused, what it resets, what it schedules or shows, and
 * which audio output each sound cue uses. The tests put their starting state into the static
 * GlobalVariables, load the "Play" scene and then read back the scene, the log and the same
 * globals. That state has to be in place before the scene loads, because the fight is set up from
 * it. The refusal tests load the scene directly, while the others go through the fixture's
 * open_fight.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/platform/resources.h"
#include "game/persistence/save_file.h"
#include "play_scene_support.h"
#include "tests/support/error_lines.h"

namespace game {
namespace {

using namespace game::battle_testing;
using engine::Log;
using engine::Object;

using FightSetup = PlaySceneTest;

// Loads "Play" as it stands, without the level select's state.
void open_as_is(engine::Runtime& runtime) {
  runtime.load_scene("Play");
  // One frame is enough for a refused fight to hand over to "Levels"; the first test checks the
  // scene's name right after this.
  runtime.run_frames(1, kFrame);
}

TEST_F(FightSetup, AFightWithoutAValidLevelGoesBackToTheLevelSelectAndBuildsNothing) {
  struct Case {
    bool started;
    int level;
    const char* why;
  };
  // The first case has a valid level, so only the missing start flag can refuse it; 0 and 121 lie
  // just outside the range at either end.
  for (const Case& c :
       {Case{false, 1, "Fight not opened: the game was not started from the level select"},
        Case{true, 0, "Fight not opened: there is no level 0 (levels 1 to 120)"},
        Case{true, 121, "Fight not opened: there is no level 121 (levels 1 to 120)"}}) {
    // Must come before the case's own values, which it would otherwise overwrite.
    GlobalVariables::restore_initial_state();
    GlobalVariables::game_started = c.started;
    GlobalVariables::level = c.level;
    Log::clear();
    open_as_is(*runtime_);
    EXPECT_EQ(scene().name(), "Levels") << c.why;
    EXPECT_TRUE(Log::contains(c.why)) << c.why;
    // No ship was assembled: the player's base never wrote its defence.
    EXPECT_EQ(GlobalVariables::playerPartSts(3, 2), 0) << c.why;
  }
}

TEST_F(FightSetup, ALevelFileThatCannotBeReadOpensNoFightAndWinsNothing) {
  // The packaged assets, but level 1's file is missing, too long or without its enemy base.
  struct Case {
    const char* what;
    std::string text;  // none: the file is missing
    const char* error;
  };
  // The long text is 71680 commas; the short one is a single row of ten empty cells, so it can be
  // read but holds no base.
  const Case cases[] = {
      {"missing", "", "Level file not found: levels/1"},
      {"too long", std::string(70 * 1024, ','), "Level file levels/1 not read"},
      {"without its base", std::string(9, ',') + "\n",
       "Level file levels/1 has 0 enemy bases instead of 1"},
  };
  const std::filesystem::path real = engine::Resources::assets_dir();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own folder, named after it, so no level file is left over from the case
    // before.
    const std::filesystem::path assets = dir_ / "assets" / c.what;
    std::filesystem::create_directories(assets / "levels");
    // Images and sounds can be links because nothing is written there. The levels folder is a real
    // one with copies, since writing 1.txt through a link would change the packaged file.
    for (const char* folder : {"images", "sounds"})
      std::filesystem::create_directory_symlink(real / folder, assets / folder);
    for (int n = 2; n <= GlobalVariables::level_last; ++n) {
      const std::string file = std::to_string(n) + ".txt";
      std::filesystem::copy_file(real / "levels" / file, assets / "levels" / file);
    }
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // scene loads.
    if (!c.text.empty()) std::ofstream(assets / "levels" / "1.txt") << c.text;
    test_support::expect_error(c.error);
    GlobalVariables::restore_initial_state();
    // Without this, the save read back at the end could be the previous case's.
    std::filesystem::remove(dir_ / "save.dat");
    if (auto* silent = engine::Audio::silent()) silent->clear();
    engine::Resources::set_assets_dir(assets);
    GlobalVariables::game_started = true;
    GlobalVariables::level = 1;
    open_as_is(*runtime_);
    // Further frames give a fight that wrongly went on time to count the empty enemy ship as
    // beaten.
    frames(5);
    // Done before the checks, as the ASSERT below can leave the test early and later tests would
    // then keep this folder.
    engine::Resources::set_assets_dir({});
    EXPECT_EQ(scene().name(), "Levels");
    EXPECT_TRUE(Log::contains("Fight not opened: level 1 could not be read"));
    EXPECT_EQ(GlobalVariables::playerPartSts(3, 2), 0);
    // The enemy ship left without parts is no win: nothing of the fight ran.
    EXPECT_EQ(GlobalVariables::level_max, 1);
    EXPECT_FALSE(GlobalVariables::enemy_destroyed);
    EXPECT_EQ(plays("sounds/ShipExplosion"), 0);
    auto saved = read_save_file(save_file_path());
    ASSERT_TRUE(saved.ok());
    EXPECT_EQ(saved.value().level_max, 1);
  }
}

TEST_F(FightSetup, PerFightFlagsAreClearedAtTheStart) {
  // Each value is the opposite of what is expected below, so one that is not reset fails its
  // check.
  GlobalVariables::game_paused = true;  // left during a revive countdown
  GlobalVariables::user_collected_new_part = true;
  GlobalVariables::enemy_destroyed = GlobalVariables::player_destroyed = true;
  GlobalVariables::level_ended = true;
  GlobalVariables::level_temp_storage = {"D1^"};
  open_fight(7);
  EXPECT_FALSE(GlobalVariables::game_paused);
  EXPECT_FALSE(GlobalVariables::user_collected_new_part);
  EXPECT_FALSE(GlobalVariables::enemy_destroyed);
  EXPECT_FALSE(GlobalVariables::player_destroyed);
  EXPECT_FALSE(GlobalVariables::level_ended);
  EXPECT_TRUE(GlobalVariables::level_temp_storage.empty());
  EXPECT_EQ(scene().name(), "Play");
  EXPECT_EQ(gf().level_title->text, "Level 7");
  EXPECT_EQ(gf().game_max_level, 120);
  EXPECT_FALSE(gf().All_parts_group->active_self());
  EXPECT_EQ(scene().camera().position, gf().Game_main_canvas->position());
  // Half of the view's height: 1920 units are visible from top to bottom.
  EXPECT_FLOAT_EQ(scene().camera().half_height, 960);
}

TEST_F(FightSetup, TheAsteroidIsScheduledOnlyWhenTheRollIsBelowThePercentage) {
  // Both ends are certain without a seed: the highest roll, 99, is below 100, and the lowest, 1,
  // is not below 1.
  GlobalVariables::astroid_shown_percentage = 100;  // every roll of 1 to 99
  open_fight(1);
  EXPECT_TRUE(gf().is_invoking("add_astroid"));
  GlobalVariables::astroid_shown_percentage = 1;  // no roll
  open_fight(1);
  EXPECT_FALSE(gf().is_invoking("add_astroid"));
}

TEST_F(FightSetup, TheNextLevelShortcutShowsInDevelopmentRunsOnly) {
  open_fight(1);
  EXPECT_FALSE(gf().button_NextLevel->active_self());
  EXPECT_FALSE(gf().DataBox_panel->active_self());
  engine::Application::set_dev_run(true);
  // Opened anew so that the set-up runs with the flag on.
  open_fight(1);
  EXPECT_TRUE(gf().button_NextLevel->active_self());
}

TEST_F(FightSetup, SoundCuesPlayTheirClipOnTheirOutput) {
  open_fight(1);
  auto* silent = engine::Audio::silent();
  ASSERT_NE(silent, nullptr);
  engine::AudioSource* own = gf().audioSource.get();
  ASSERT_NE(own, nullptr);
  engine::AudioSource* given = player_ship()->get_component<engine::AudioSource>();
  struct Case {
    const char* cue;
    const char* clip;
    // True when the clip comes out on the source passed to PlayAudio, false when it uses the
    // fight's own source instead.
    bool on_given;
  };
  for (const Case& c :
       {Case{"PartExplosion", "sounds/PartExplosion", true},
        Case{"ShipExplosion", "sounds/ShipExplosion", true}, Case{"Shoot", "sounds/Shoot", true},
        Case{"LaserShot", "sounds/LaserShot", false}, Case{"prise", "sounds/prise", false},
        Case{"DefenceHit", "sounds/DefenceHit", false}, Case{"revive", "sounds/revive", false},
        Case{"Error", "sounds/Error", false}}) {
    // Emptied for each cue, so that entry 0 is the play just asked for.
    silent->clear();
    gf().PlayAudio(c.cue, given);
    ASSERT_EQ(silent->plays().size(), 1u) << c.cue;
    EXPECT_EQ(silent->plays()[0].clip, c.clip);
    EXPECT_EQ(silent->plays()[0].output, (c.on_given ? given : own)->output()) << c.cue;
  }
  silent->clear();
  // Only part of two real cue names: a cue has to match in full, and an unknown one is silent.
  gf().PlayAudio("Explosion", given);
  EXPECT_TRUE(silent->plays().empty());
}

}  // namespace
}  // namespace game
