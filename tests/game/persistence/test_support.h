#pragma once

#include <gtest/gtest.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "game/data/global_variables.h"
#include "tests/game/fresh_game_test.h"

namespace game::save_testing {

inline std::string fixture_path(const std::string& name) {
  return std::string(GRIDFLEET_TEST_FIXTURES) + "/save/" + name;
}

inline std::vector<uint8_t> read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string s{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r'))
    s.pop_back();
  return s;
}

inline void write_bytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// A fresh data folder and game state per test, and a quiet log that the test can read.
class SaveTest : public testing_support::FreshGameTest {
 protected:
  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  std::string save_path() const { return path("save.dat"); }
  bool exists(const std::string& name) const { return std::filesystem::exists(dir_ / name); }
};

}  // namespace game::save_testing
