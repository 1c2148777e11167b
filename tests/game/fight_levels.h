// The level files the fight tests were written against: tests/fixtures/fight_levels, a set of
// 120 earlier levels kept as they were, so that a test that needs a shield at the front of
// level 45 or a healer on level 35 keeps them when the game's own levels are designed again.
// While one is alive the assets are the game's own with those level files in place of its.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/platform/resources.h"

namespace testing_support {

class FightLevels {
 public:
  FightLevels() {
    namespace fs = std::filesystem;
    dir_ = fs::temp_directory_path() / ("gridfleet-fight-levels-" + std::to_string(::getpid()));
    const fs::path assets = fs::path(GRIDFLEET_SOURCE_DIR) / "assets";
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
    fs::create_directories(dir_);
    for (const fs::directory_entry& e : fs::directory_iterator(assets))
      if (e.path().filename() != "levels") fs::create_symlink(e.path(), dir_ / e.path().filename());
    fs::create_directory_symlink(fs::path(GRIDFLEET_TEST_FIXTURES) / "fight_levels",
                                 dir_ / "levels");
    engine::Resources::set_assets_dir(dir_);
  }
  ~FightLevels() {
    engine::Resources::set_assets_dir({});
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  FightLevels(const FightLevels&) = delete;
  FightLevels& operator=(const FightLevels&) = delete;

  static std::filesystem::path folder() {
    return std::filesystem::path(GRIDFLEET_TEST_FIXTURES) / "fight_levels";
  }

 private:
  std::filesystem::path dir_;
};

}  // namespace testing_support
