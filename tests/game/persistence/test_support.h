#pragma once

#include <gtest/gtest.h>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "game/persistence/save_file_system.h"
#include "game/rules/global_variables.h"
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

// Wraps the disk and, at one chosen step, either fails that step or "kills" the process:
// that step and every later one never reach the disk (a write is cut off half way).
class FaultyFileSystem : public SaveFileSystem {
 public:
  enum class Mode { Fail, Kill };
  FaultyFileSystem(int fault_at, Mode mode) : fault_at_(fault_at), mode_(mode) {}

  int steps() const { return step_; }

  bool exists(const std::string& p) override {
    if (dead()) return false;
    return disk_.exists(p);
  }
  FileResult read(const std::string& p, size_t max, std::vector<uint8_t>& bytes) override {
    if (fault()) return lost();
    return disk_.read(p, max, bytes);
  }
  FileResult create(const std::string& p, Handle& h) override {
    if (fault()) return lost();
    return disk_.create(p, h);
  }
  FileResult write(Handle h, std::span<const uint8_t> bytes) override {
    if (fault()) {
      if (mode_ == Mode::Kill) disk_.write(h, bytes.first(bytes.size() / 2));
      return lost();
    }
    return disk_.write(h, bytes);
  }
  FileResult sync(Handle h) override {
    if (fault()) return lost();
    return disk_.sync(h);
  }
  FileResult close(Handle h) override {
    // A dead process still has its files closed by the system, without a flush of ours.
    if (fault()) {
      disk_.close(h);
      return lost();
    }
    return disk_.close(h);
  }
  FileResult rename(const std::string& from, const std::string& to) override {
    if (fault()) return lost();
    return disk_.rename(from, to);
  }
  FileResult remove(const std::string& p) override {
    if (fault()) return lost();
    return disk_.remove(p);
  }
  FileResult sync_folder(const std::string& f) override {
    if (fault()) return lost();
    return disk_.sync_folder(f);
  }
  // A question, as exists() is: no step of a save.
  FileResult writable(const std::string& p) override { return disk_.writable(p); }

 private:
  bool dead() const { return mode_ == Mode::Kill && step_ > fault_at_; }
  bool fault() {
    int now = step_++;
    return now == fault_at_ || (mode_ == Mode::Kill && now > fault_at_);
  }
  static FileResult lost() { return FileResult::failure("injected failure"); }

  SaveFileSystem& disk_ = SaveFileSystem::disk();
  int fault_at_;
  Mode mode_;
  int step_ = 0;
};

// The disk, except that every read fails with an I/O error while `failing` is set (a disk
// that is busy, a process out of file handles).
class FailingReads : public SaveFileSystem {
 public:
  bool failing = true;

  bool exists(const std::string& p) override { return disk_.exists(p); }
  FileResult read(const std::string& p, size_t max, std::vector<uint8_t>& bytes) override {
    if (failing) return FileResult::failure("Cannot read " + p + ": Input/output error");
    return disk_.read(p, max, bytes);
  }
  FileResult create(const std::string& p, Handle& h) override { return disk_.create(p, h); }
  FileResult write(Handle h, std::span<const uint8_t> bytes) override {
    return disk_.write(h, bytes);
  }
  FileResult sync(Handle h) override { return disk_.sync(h); }
  FileResult close(Handle h) override { return disk_.close(h); }
  FileResult rename(const std::string& from, const std::string& to) override {
    return disk_.rename(from, to);
  }
  FileResult remove(const std::string& p) override { return disk_.remove(p); }
  FileResult sync_folder(const std::string& f) override { return disk_.sync_folder(f); }
  FileResult writable(const std::string& p) override { return disk_.writable(p); }

 private:
  SaveFileSystem& disk_ = SaveFileSystem::disk();
};

// The disk in trouble while `trouble` is set: full (every write fails with ENOSPC, as a
// full disk fails them, while files can still be made), or read-only (nothing can be made,
// EROFS). Back to the disk as it is when cleared.
class TroubledDisk : public SaveFileSystem {
 public:
  enum class Trouble { None, Full, ReadOnly };
  Trouble trouble = Trouble::Full;
  int failed_writes = 0;

  bool exists(const std::string& p) override { return disk_.exists(p); }
  FileResult read(const std::string& p, size_t max, std::vector<uint8_t>& bytes) override {
    return disk_.read(p, max, bytes);
  }
  FileResult create(const std::string& p, Handle& h) override {
    if (trouble == Trouble::ReadOnly) return refused("Cannot create " + p);
    return disk_.create(p, h);
  }
  FileResult write(Handle h, std::span<const uint8_t> bytes) override {
    if (trouble == Trouble::Full) return refused("Cannot write file " + std::to_string(h));
    return disk_.write(h, bytes);
  }
  FileResult sync(Handle h) override { return disk_.sync(h); }
  FileResult close(Handle h) override { return disk_.close(h); }
  FileResult rename(const std::string& from, const std::string& to) override {
    if (trouble == Trouble::ReadOnly) return refused("Cannot rename " + from);
    return disk_.rename(from, to);
  }
  FileResult remove(const std::string& p) override {
    if (trouble == Trouble::ReadOnly) return refused("Cannot delete " + p);
    return disk_.remove(p);
  }
  FileResult sync_folder(const std::string& f) override { return disk_.sync_folder(f); }
  FileResult writable(const std::string& p) override {
    if (trouble == Trouble::ReadOnly) return refused("Cannot write in " + p);
    return disk_.writable(p);
  }

 private:
  FileResult refused(const std::string& what) {
    ++failed_writes;
    const int code = trouble == Trouble::Full ? ENOSPC : EROFS;
    return FileResult::failure(what + ": " + std::strerror(code), FileResult::Problem::Io, code);
  }
  SaveFileSystem& disk_ = SaveFileSystem::disk();
};

}  // namespace game::save_testing
