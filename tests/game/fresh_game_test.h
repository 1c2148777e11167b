/*
 * Base fixture for tests that touch the game's global state, its data folder or the log. These are
 * shared by the whole process, so SetUp resets them before a test and TearDown puts them back for
 * the next one; a derived fixture that overrides either has to call it.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "game/persistence/save_file_system.h"
#include "game/persistence/save_status.h"
#include "game/rules/global_variables.h"

namespace game::testing_support {

// A fresh game state and an empty data folder per test, and a quiet log the test can read.
class FreshGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GlobalVariables::restore_initial_state();
    reset_save_status();
    // Process id, suite and test name together keep test processes running side by side out of
    // each other's folders.
    dir_ = std::filesystem::temp_directory_path() /
           ("gridfleet-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_suite()->name() + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    engine::Files::set_data_dir(dir_.string());
    engine::Log::set_quiet(true);
    engine::Log::clear();
  }
  void TearDown() override {
    engine::Files::set_data_dir("");
    engine::Log::set_quiet(false);
    std::filesystem::remove_all(dir_);
    GlobalVariables::restore_initial_state();
    reset_save_status();
    // Drops a save file system the test may have put in place.
    SaveFileSystem::use(nullptr);
  }

  std::filesystem::path dir_;
};

}  // namespace game::testing_support
