// The fight's speed, its pause and its statistics, on the real "Play" scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/host/main_loop.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/frame_animation.h"
#include "engine/ui/text.h"
#include "game/battle/fight_pause.h"
#include "game/battle/fight_speed.h"
#include "game/battle/fight_stats.h"
#include "game/persistence/settings_file.h"
#include "play_scene_support.h"
#include "tools/replay/input_recorder.h"
#include "tools/replay/input_script_file.h"

namespace game {
namespace {

using engine::Input;
using engine::Object;
using engine::Vec2;
using namespace battle_testing;

// Points a grid's parts lost, counting a cell no further than 0.
int lost_points(const StatusGrid& before, const StatusGrid& after) {
  // Each cell adds what it held before less what is left, with what is left held between 0 and the
  // old value. A part going from 1 to -2 therefore counts 1, not 3, and a cell that rose counts 0.
  // The old values must not be negative, since std::clamp needs its lower bound not to exceed the
  // upper one.
  int n = 0;
  for (int y = 0; y < before.rows(); ++y)
    for (int x = 0; x < before.cols(); ++x)
      n += before(y, x) - std::clamp(after(y, x), 0, before(y, x));
  return n;
}

// Shared access to the fight's pause, statistics and ships for the tests below, which drive the
// scene through input and frames and then compare what the fight counted with what the grids and
// objects show.
class FightExtras : public PlaySceneTest {
 protected:
  // Objects and scenes of the old runtime are gone after this call, and the new one can load a
  // scene by name only once the game's scenes are registered.
  void new_runtime() {
    runtime_.reset();  // one runtime at a time
    runtime_ = std::make_unique<engine::Runtime>();
    register_game_scenes(*runtime_);
  }
  FightPause& pause() { return *gf().object()->get_component<FightPause>(); }
  // Returns a copy, so a result kept in a variable stays as it was while the fight counts on.
  FightStatistics stats() { return FightStats::of(&gf())->stats; }
  bool fight_over() { return gf().UI_Win->active_self() || gf().UI_Fail->active_self(); }
  // A part that is being destroyed is still among the children for a while, so it is skipped by
  // its destroy request. The health bar is a child too, but no part.
  int parts_of(Object* ship) {
    int n = 0;
    for (Object* child : ship->children())
      if (child->name() != "HealthBar_Red" && !child->destroy_requested()) ++n;
    return n;
  }
  Vec2 screen_of(const std::string& name) {
    return scene().camera().world_to_screen(find(name)->position());
  }
};

// The player of a scripted fight: a finger follows the first falling prize.
class PrizeChaser {
 public:
  // Called before each frame. The first prize puts the finger down, later frames move it along
  // with that prize, and when none is left the finger is lifted once at a fixed point. A null
  // group counts as no prizes.
  void step(engine::Scene& scene, Object* prizes) {
    if (prizes && prizes->child_count() > 0) {
      const Vec2 at = scene.camera().world_to_screen(prizes->child(0)->position());
      // A touch must begin before it can move, so the first frame of a chase sends the press and
      // the following ones send moves.
      down_ ? Input::touch_move(0, at) : Input::touch_down(0, at);
      down_ = true;
    } else if (down_) {
      Input::touch_up(0, {540, 1500});
      down_ = false;
    }
  }

 private:
  // Whether the finger is on the screen now; keeps presses and releases paired.
  bool down_ = false;
};

// Plays a whole fight and works out each figure a second time from the grids, the ships' children
// and the storage, so the statistics are not checked against themselves.
TEST_F(FightExtras, TheStatisticsCountWhatHappensInAScriptedFight) {
  open_fight(6, std::nullopt, 3);
  // Copies taken before the first frame, because the fight lowers the global grids as it goes.
  const StatusGrid enemy_parts = GlobalVariables::enemyPartSts;
  const StatusGrid enemy_shields = GlobalVariables::enemyActiveDefenceSts;
  const StatusGrid player_parts = GlobalVariables::playerPartSts;
  const StatusGrid player_shields = GlobalVariables::playerActiveDefenceSts;
  const int player_parts_at_start = parts_of(player_ship());
  const int enemy_parts_at_start = parts_of(enemy_ship());
  int enemy_parts_before_the_win = enemy_parts_at_start;
  float won_at = -1;
  PrizeChaser chaser;
  // The limit of 3600 frames turns a fight that never ends into a failed check for the win panel,
  // not a hang.
  for (int frame = 0; frame < 60 * 60 && !fight_over(); ++frame) {
    chaser.step(scene(), gf().Prizes_group.get());
    frames(1);
    // Keeps the last count from before the base fell. Parts that go along with the base were not
    // shot off and must not be counted.
    if (!GlobalVariables::enemy_destroyed) enemy_parts_before_the_win = parts_of(enemy_ship());
    // The negative start value means not yet won, so just the first frame with the base gone is
    // noted.
    if (GlobalVariables::enemy_destroyed && won_at < 0) won_at = engine::Time::time();
  }
  ASSERT_TRUE(gf().UI_Win->active_self()) << "the scripted fight is won";

  const FightStatistics s = stats();
  EXPECT_EQ(s.damage_dealt, lost_points(enemy_parts, GlobalVariables::enemyPartSts) +
                                lost_points(enemy_shields, GlobalVariables::enemyActiveDefenceSts));
  EXPECT_EQ(s.damage_taken,
            lost_points(player_parts, GlobalVariables::playerPartSts) +
                lost_points(player_shields, GlobalVariables::playerActiveDefenceSts));
  EXPECT_GT(s.damage_taken, 0);
  // The parts shot off, and the base when a shot took it (here the ship lost every other part).
  bool base_shot = false;
  // Finds the enemy's base by a name that begins with O0, treating an empty cell as an empty
  // string. Its cell is at 0 or below when a shot took it; the asteroid wins without lowering any
  // cell, and then the base does not count as shot off.
  for (int y = 0; y < enemy_parts.rows(); ++y)
    for (int x = 0; x < enemy_parts.cols(); ++x)
      if (GlobalVariables::EnemyShipParts(y, x).value_or("").rfind("O0", 0) == 0)
        base_shot = GlobalVariables::enemyPartSts(y, x) <= 0;
  // The count before the win still includes the base, so a base taken by a shot is added by hand.
  EXPECT_EQ(s.enemy_parts_destroyed,
            enemy_parts_at_start - enemy_parts_before_the_win + (base_shot ? 1 : 0));
  EXPECT_GE(s.enemy_parts_destroyed, 3);
  EXPECT_EQ(s.own_parts_lost, player_parts_at_start - parts_of(player_ship()));
  EXPECT_GE(s.own_parts_lost, 1);
  // Caught prizes are the parts the win put into storage.
  EXPECT_EQ(s.prizes_caught, static_cast<int>(GlobalVariables::storage.size()));
  EXPECT_GE(s.prizes_caught, 1);
  // Counted up to the frame that destroyed the enemy's base (its own frame included).
  EXPECT_NEAR(s.fight_time, won_at - kFrame, kFrame * 1.5f);
  // Strictly more, so the fight has misses in it and the hit rate is below 100.
  EXPECT_GT(s.shots_fired, s.shots_hit);
  EXPECT_GE(s.shots_hit, 1);
  EXPECT_EQ(s.hit_rate(), static_cast<int>(std::lround(100.0 * s.shots_hit / s.shots_fired)));

  // The win panel shows them, and nothing counts on while it is up.
  frames(60);
  // Another 60 frames behind the win panel must leave every figure as it was.
  EXPECT_EQ(stats(), s);
  const std::vector<StatisticsRow> rows = statistics_rows(s);
  const auto& shown = FightStats::of(&gf())->win_values;
  // The sizes have to match before the loop below indexes both lists.
  ASSERT_EQ(shown.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i)
    EXPECT_EQ(shown[i]->text, rows[i].value) << rows[i].name;
}

TEST_F(FightExtras, ADevelopmentRestartInPlaceCountsAnew) {
  // The restart button is tried here in a development run, where the fight starts again in place.
  engine::Application::set_dev_run(true);
  open_fight(2, std::nullopt, 7);
  seconds(3);
  // Without shots on the count the comparison with empty statistics would prove nothing.
  ASSERT_GT(stats().shots_fired, 0);
  find("BTN_RestartLevel")->get_component<engine::Button>()->click();
  // No frame runs between the click and this check, so the restart itself has to clear the
  // statistics.
  EXPECT_EQ(stats(), FightStatistics{});
}

// Needs no scene: count_contact gets contacts that are already resolved and adds them to a bare
// statistics value.
TEST(FightStatistics, ContactsCountAsTheyResolve) {
  const std::string enemy_part = part_object_name("Enemy", "A1^", 3, 4);
  const std::string player_part = part_object_name("Player", "A1^", 1, 2);
  struct Case {
    const char* what;
    ContactShot shot;
    // The resolved contact. Its value is what the cell holds after the hit, from which the damage
    // that really counted is worked out.
    ContactResult r;
    std::string target;
    // Whether the enemy's base had already fallen before this contact, in which case a further Win
    // must not count a second base.
    bool enemy_down = false;
    FightStatistics expected;
  };
  // Fills in the fields that matter for counting and leaves the others at their defaults. Most
  // contacts use the shot up, so spent is true unless told otherwise; a cut beam is the exception.
  auto result = [](StatusGridKind grid, int value, ContactOutcome outcome, bool spent = true) {
    ContactResult r;
    r.spent = spent;
    r.grid = grid;
    r.value = value;
    r.outcome = outcome;
    return r;
  };
  // The player's shot is worth 3 and the enemy's 2. Points below 0 are taken off again: 3 on a
  // cell that ends at -2 counts 1, 2 on one that ends at -1 counts 1, and 3 on one that ends at -3
  // counts nothing.
  const ContactShot player{"fire", kPlayerFire, 3};
  const ContactShot enemy{"fire", kEnemyFire, 2};
  // Hits are counted for the player's shots alone; the enemy's shots show up as damage taken and
  // parts lost. A shot can hit without doing damage, as on the asteroid or a beam.
  const std::vector<Case> cases = {
      {"a hit that leaves the part standing",
       player,
       result(StatusGridKind::EnemyPart, 4, ContactOutcome::Nothing),
       enemy_part,
       false,
       {.damage_dealt = 3, .shots_hit = 1}},
      {"a hit that takes more than the part had: only what it had counts",
       player,
       result(StatusGridKind::EnemyPart, -2, ContactOutcome::DestroyPartWithPrize),
       enemy_part,
       false,
       {.damage_dealt = 1, .enemy_parts_destroyed = 1, .shots_hit = 1}},
      {"a shield hit",
       player,
       result(StatusGridKind::EnemyActiveDefence, 0, ContactOutcome::DestroyPart),
       enemy_part,
       false,
       {.damage_dealt = 3, .enemy_parts_destroyed = 1, .shots_hit = 1}},
      {"the enemy's shot takes a part",
       enemy,
       result(StatusGridKind::PlayerPart, 0, ContactOutcome::DestroyPart),
       player_part,
       false,
       {.damage_taken = 2, .own_parts_lost = 1}},
      {"the enemy's base goes",
       player,
       result(StatusGridKind::EnemyPart, 0, ContactOutcome::Win),
       part_object_name("Enemy", "O0^", 4, 4),
       false,
       {.damage_dealt = 3, .enemy_parts_destroyed = 1, .shots_hit = 1}},
      {"a second shot on the base in the same step takes no second base",
       player,
       result(StatusGridKind::EnemyPart, -3, ContactOutcome::Win),
       part_object_name("Enemy", "O0^", 4, 4),
       true,
       {.shots_hit = 1}},
      {"the player's base goes",
       enemy,
       result(StatusGridKind::PlayerPart, -1, ContactOutcome::Loss),
       part_object_name("Player", "o0^", 2, 2),
       false,
       {.damage_taken = 1, .own_parts_lost = 1}},
      {"a shot into the asteroid hits, harming no ship",
       player,
       result(StatusGridKind::None, 0, ContactOutcome::Nothing),
       "Astroid",
       false,
       {.shots_hit = 1}},
      {"an anti-laser shot cutting a beam hits",
       ContactShot{"anti_laser", kPlayerFire, 0},
       result(StatusGridKind::None, 0, ContactOutcome::CutBeam, false),
       "EnemyFire_3",
       false,
       {.shots_hit = 1}},
      {"a shot passing through its own ship is no hit",
       player,
       ContactResult{},
       enemy_part,
       false,
       {}},
  };
  for (const Case& c : cases) {
    // Fresh statistics for each case, so the expected values are those of a single contact.
    FightStatistics s;
    count_contact(s, c.shot, c.r, c.target, c.enemy_down, false);
    EXPECT_EQ(s, c.expected) << c.what;
  }
  // With no shots fired there is nothing to divide by, and the rate has to be 0.
  EXPECT_EQ(FightStatistics{}.hit_rate(), 0) << "no shot, no rate";
  // Two of three is 66.67 percent, which is rounded to 67, not cut to 66.
  EXPECT_EQ((FightStatistics{.shots_fired = 3, .shots_hit = 2}).hit_rate(), 67);
}

// Plays a fight on level 2 through the headless main loop, with a scripted finger, at the
// speed the settings file holds.
struct LoopRun {
  // What two runs are compared by. It is copied out of the scene because the next run replaces the
  // runtime.
  FightStatistics stats;
  bool won = false;
  int level_after = 0;
  Vec2 player_at;
  // Frames counted while the fight is on; filled by run_at, left at 0 by run.
  long shown_frames = 0;
  long frames = 0;
};

// Two ways to play level 2 from the same start: run takes any script and may record it, run_at has
// a fixed script and varies the speed. Both build a new runtime and put the globals back, so
// nothing of one run reaches the next.
class FightSpeedTest : public FightExtras {
 protected:
  // The run's end; with `record` its input is written there as it happens.
  LoopRun run(engine::InputScript script, const std::string& record = "") {
    new_runtime();
    // Has to come before the level is set, since it would put that back too.
    GlobalVariables::restore_initial_state();
    GlobalVariables::game_started = true;
    GlobalVariables::level = 2;
    // The same seed in every run; without it two runs would differ by chance and could not be
    // compared.
    engine::Random::seed(11);
    engine::MainLoopOptions options;
    options.headless = true;
    options.seconds = 16;
    options.script = std::move(script);
    auto loop = engine::MainLoop::create(*runtime_, options);
    InputRecorder recorder;
    std::string error;
    if (!record.empty()) {
      // Opened with the same seed that was given to Random above.
      EXPECT_TRUE(recorder.open(record, 11, "", error)) << error;
      // Hooked up before the scene loads, so the recording covers the run from its first frame.
      record_input(*runtime_, recorder);
    }
    runtime_->load_scene("Play");
    LoopRun r;
    // The loop ends itself when the 16 seconds of the options have passed, so the body is empty.
    // It runs on after the win, which is why the panel and the statistics are read afterwards.
    while (loop->run_one_frame()) {
    }
    r.stats = stats();
    r.won = gf().UI_Win->active_self();
    r.level_after = GlobalVariables::level;
    r.player_at = player_ship()->position();
    r.frames = engine::Time::frame_count();
    return r;
  }

  LoopRun run_at(int speed) {
    new_runtime();
    GlobalVariables::restore_initial_state();
    Settings chosen;
    chosen.fight_speed = speed;
    // The speed reaches the fight through the settings file, so it must be saved before the scene
    // loads.
    save_settings(chosen);
    GlobalVariables::game_started = true;
    GlobalVariables::level = 2;
    engine::Random::seed(11);
    engine::MainLoopOptions options;
    options.headless = true;
    options.seconds = 14;
    // The same touches at the same times whatever the speed, so the speed is the one thing that
    // differs between two calls.
    options.script.drag(1.0f, 2.0f, {540, 1500}, {300, 1400}, 12)
        .drag(4.0f, 5.5f, {300, 1400}, {800, 1550}, 12)
        .add(7.0f, {engine::InputEvent::Kind::TouchDown, {700, 1300}})
        .add(9.0f, {engine::InputEvent::Kind::TouchUp, {700, 1300}});
    auto loop = engine::MainLoop::create(*runtime_, options);
    runtime_->load_scene("Play");
    LoopRun r;
    // Up to the win panel; the frames shown are counted while the fight is on.
    while (loop->run_one_frame() && !gf().UI_Win->active_self())
      if (!GlobalVariables::level_ended) ++r.shown_frames;
    // Read as soon as the win panel appears, so it tells how many frames the fight took up to that
    // point.
    r.frames = engine::Time::frame_count();
    r.stats = stats();
    r.won = gf().UI_Win->active_self();
    r.level_after = GlobalVariables::level;
    r.player_at = player_ship()->position();
    return r;
  }
};

// Higher speed must mean more steps between two shown frames, not longer steps, which would change
// where shots and ships meet.
TEST_F(FightSpeedTest, TheSameScriptedFightAtOneAndThreeTimesEndsTheSameWithTheSameStatistics) {
  const LoopRun slow = run_at(1);
  const LoopRun fast = run_at(3);
  ASSERT_TRUE(slow.won);
  EXPECT_TRUE(fast.won);
  EXPECT_EQ(fast.stats, slow.stats);
  EXPECT_EQ(fast.level_after, slow.level_after);
  // Compared exactly, without a tolerance: the same steps on the same input must give the same
  // floating-point position.
  EXPECT_EQ(fast.player_at.x, slow.player_at.x);
  EXPECT_EQ(fast.player_at.y, slow.player_at.y);
  EXPECT_GT(slow.stats.shots_fired, 0);
  // The same number of simulated frames, though about a third as many are shown at three times the
  // speed.
  EXPECT_EQ(fast.frames, slow.frames);
  // Three frames for every one shown.
  EXPECT_NEAR(fast.shown_frames * 3, slow.shown_frames, 3);
}

TEST_F(FightSpeedTest, ARecordedFightReplaysToTheSameEndState) {
  // Steered by mouse and finger, paused by its button and resumed from the panel, paused by
  // a lost focus and resumed with the back key.
  const Vec2 pause_button{665, 80}, resume{540, 770};
  // Mixes mouse, touch, clicks, a lost focus and the back key, so that each kind of input has to
  // survive being written and read back.
  engine::InputScript played;
  played.mouse_down(0.8f, {300, 1500})
      .mouse_move(1.0f, {320, 1480})
      .mouse_up(1.6f, {320, 1480})
      .drag(2.0f, 3.5f, {540, 1500}, {780, 1560}, 9, 4)
      .click(4.0f, pause_button)
      .click(5.5f, resume)
      .add(6.0f, {engine::InputEvent::Kind::FocusLost, {}})
      .add(7.0f, {engine::InputEvent::Kind::Back, {}})
      .drag(7.5f, 8.5f, {780, 1560}, {400, 1450}, 6);
  const std::string record = (dir_ / "fight.txt").string();
  const LoopRun first = run(std::move(played), record);
  ASSERT_TRUE(first.won);

  const InputScriptFile file = read_input_script(record);
  ASSERT_TRUE(file.ok) << file.error;
  // An exact count, so that an event dropped or written twice is noticed here and not merely as a
  // fight that ends differently.
  EXPECT_EQ(file.events, 28);
  // The script now comes from the file and nothing is recorded; the rest of the set-up is the same
  // as in the first run.
  const LoopRun again = run(file.script);
  EXPECT_TRUE(again.won);
  EXPECT_EQ(again.stats, first.stats);
  EXPECT_EQ(again.level_after, first.level_after);
  EXPECT_EQ(again.player_at.x, first.player_at.x);
  EXPECT_EQ(again.player_at.y, first.player_at.y);
  EXPECT_EQ(again.frames, first.frames);
  // Both runs paused twice and resumed twice.
  int pauses = 0, resumes = 0;
  // The log is static and outlives the runtimes, so it holds the lines of both runs: two pauses in
  // each make 4.
  for (const engine::Log::Line& line : engine::Log::lines()) {
    // The comparison gives 0 or 1, so a matching line adds one.
    pauses += line.text == "Fight paused";
    resumes += line.text == "Fight resumed";
  }
  EXPECT_EQ(pauses, 4);
  EXPECT_EQ(resumes, 4);
}

TEST_F(FightExtras, TheSpeedButtonGoesRoundAndIsRememberedForTheNextFight) {
  open_fight(1);
  auto* speed = find("BTN_fight_speed")->get_component<FightSpeed>();
  auto* caption = find("BTN_fight_speed")->find_child("Text")->get_component<engine::Text>();
  EXPECT_EQ(speed->chosen(), 1);
  EXPECT_EQ(caption->text, "1x");
  speed->next_speed();
  // The caption changes within next_speed, as the check further down without a frame shows; the
  // runtime's speed is read after one.
  frames(1);
  EXPECT_EQ(caption->text, "2x");
  EXPECT_EQ(runtime_->speed(), 2);
  // From 2x, two steps lead to 3x and round to 1x again.
  speed->next_speed();
  speed->next_speed();
  EXPECT_EQ(caption->text, "1x") << "after 3x comes 1x";
  speed->next_speed();
  speed->next_speed();
  // After two more steps the choice is 3x, and it must be in the file already, before the fight is
  // left.
  EXPECT_EQ(parse_settings(engine::Files::read(settings_file_path()).bytes).fight_speed, 3);

  // The pause, like the panels, runs at 1x.
  frames(1);
  EXPECT_EQ(runtime_->speed(), 3);
  pause().pause();
  frames(1);
  // The chosen speed is kept while the pause runs at 1x; the fight loaded below still starts at
  // 3x.
  EXPECT_EQ(runtime_->speed(), 1);
  pause().resume();

  // The next fight starts at the speed chosen.
  runtime_->load_scene("Play");
  frames(2);
  EXPECT_EQ(find("BTN_fight_speed")->get_component<FightSpeed>()->chosen(), 3);
  EXPECT_EQ(runtime_->speed(), 3);
  runtime_->load_scene("Levels");
  frames(1);
  EXPECT_EQ(runtime_->speed(), 1) << "outside a fight the game runs at 1x";
}

// Positions of everything that moves in a fight.
std::vector<Vec2> moving_things(globalFunctions& gf) {
  // The ships come first, then shots, prizes and asteroids in child order. Callers compare two
  // such lists by index, so an object added or removed in between would shift the rest.
  std::vector<Vec2> at{gf.PlayerShip->position(), gf.EnemyShip->position()};
  for (Object* group : {gf.Fires_group.get(), gf.Prizes_group.get(), gf.Astroids_group.get()})
    for (Object* o : group->children())
      at.push_back(o->position());
  return at;
}

TEST_F(FightExtras, ThePauseFreezesEveryTimerAndTheResumeGoesOnFromThere) {
  // Level 3 on seed 7: enemy parts are shot off early, so explosions are playing.
  open_fight(3, std::nullopt, 7);
  // The finger stays down, so the ship is being steered when the pause comes.
  Input::touch_down(0, {300, 1500});
  seconds(4.2f);
  Input::press_back();
  frames(1);
  ASSERT_TRUE(pause().paused());
  EXPECT_TRUE(find("UI_Pause")->active_self());

  // Everything that a timer or the physics could change is noted here, after the pause took hold,
  // and compared once three seconds have gone by.
  const std::vector<Vec2> before = moving_things(gf());
  const FightStatistics stats_before = stats();
  const double clock = scene().clock();
  std::vector<float> animations;
  for (Object* effect : gf().Efects->children())
    if (auto* a = effect->get_component<engine::FrameAnimation>())
      animations.push_back(a->current_state_time());
  const size_t effects = gf().Efects->child_count();
  // A timed call made before the pause, due during it.
  gf().invoke("Show_UI_win", 0.5f);
  // Far longer than the half second of the timed call, which would have run if its timer had not
  // stopped.
  seconds(3);

  EXPECT_EQ(moving_things(gf()).size(), before.size());
  // The size is checked again in the condition, so a list that became shorter fails above and is
  // not read past its end.
  for (size_t i = 0; i < before.size() && i < moving_things(gf()).size(); ++i) {
    EXPECT_EQ(moving_things(gf())[i].x, before[i].x) << i;
    EXPECT_EQ(moving_things(gf())[i].y, before[i].y) << i;
  }
  EXPECT_EQ(stats(), stats_before) << "no fight time, no shots";
  EXPECT_EQ(scene().clock(), clock);
  EXPECT_EQ(gf().Efects->child_count(), effects) << "no effect ran out";
  // Steps through the noted times in the order they were collected, moving on just for effects
  // that have an animation.
  size_t k = 0;
  for (Object* effect : gf().Efects->children()) {
    if (auto* a = effect->get_component<engine::FrameAnimation>(); a && k < animations.size()) {
      EXPECT_EQ(a->current_state_time(), animations[k++]);
    }
  }
  EXPECT_FALSE(gf().UI_Win->active_self()) << "the timed call waits";

  // The back key on the panel resumes; everything goes on.
  Input::press_back();
  frames(1);
  EXPECT_FALSE(pause().paused());
  EXPECT_FALSE(find("UI_Pause")->active_self());
  // The timed call still has its whole half second to go, so 0.6 seconds are enough for it to run.
  seconds(0.6f);
  EXPECT_TRUE(gf().UI_Win->active_self()) << "the timed call ran half a second on";
  EXPECT_GT(stats().fight_time, stats_before.fight_time);
}

TEST_F(FightExtras, TheButtonOrALostFocusPausesAndThePanelResumesRestartsOrLeaves) {
  // The pause button is pressed here through the mouse at its place on the screen, so the event
  // system has to be there to bring the click to it.
  engine::EventSystem::install(*runtime_);
  open_fight(1, std::nullopt, 7);
  frames(10);
  // A click on the pause button pauses, and does not steer the ship towards the button.
  const Vec2 button = scene().camera().world_to_screen(find("BTN_pause")->position());
  Input::mouse_down(button);
  // The press and the release get a frame each, so that the game sees them as two events.
  frames(1);
  Input::mouse_up(button);
  frames(1);
  EXPECT_TRUE(pause().paused());
  EXPECT_EQ(player_ship()->get_component<engine::Rigidbody>()->velocity().y, 0);
  // The ship stands still and no error sounds: the press went to the button and did not reach the
  // steering.
  EXPECT_EQ(plays("sounds/Error"), 0) << "the press was no steer";
  pause().resume();
  frames(1);

  Input::lose_focus();
  frames(1);
  EXPECT_TRUE(pause().paused());
  pause().restart();
  frames(1);
  EXPECT_EQ(runtime_->current_scene().name(), "Play") << "a restart goes through the level select";
  // The restarted fight must not inherit the pause from which it was started.
  EXPECT_FALSE(runtime_->current_scene().paused());

  frames(5);
  pause().pause();
  // Leaving works straight from the pause, with no resume and no frame in between.
  pause().leave();
  frames(1);
  EXPECT_EQ(runtime_->current_scene().name(), "Levels");
}

TEST_F(FightExtras, OnceAPanelIsUpTheBackKeyIsThePanelsAndNothingPauses) {
  open_fight(2, std::nullopt, 7);
  // At most 1200 frames; if no panel has come up by then, the assertion below fails.
  for (int frame = 0; frame < 60 * 20 && !fight_over(); ++frame)
    frames(1);
  ASSERT_TRUE(gf().UI_Win->active_self());
  Input::lose_focus();
  frames(1);
  // The fight is over, so losing the focus has nothing to pause.
  EXPECT_FALSE(pause().paused());
  Input::press_back();
  frames(1);
  // With the win panel up the back key leads to the level select, where during a fight it would
  // have paused.
  EXPECT_EQ(runtime_->current_scene().name(), "Levels");
}

}  // namespace
}  // namespace game
