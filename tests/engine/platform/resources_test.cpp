/*
 * Checks how resource names such as "levels/4" lead to files below the assets folder, and which
 * names are refused. Lookups return optionals, so a missing or refused resource gives an empty
 * value. The assets folder and the log are shared static state: the fixture sets both up, a test
 * may choose another folder, and TearDown goes back to the default search and a log that is not
 * quiet.
 */
#include "engine/platform/resources.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/support/error_lines.h"

namespace engine {
namespace {

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Resources::set_assets_dir(GRIDFLEET_TEST_FIXTURES);
    Log::clear();
    Log::set_quiet(true);
  }
  void TearDown() override {
    Resources::set_assets_dir({});
    Log::set_quiet(false);
  }
};

TEST_F(ResourcesTest, ReadsTextResourcesByPath) {
  const auto text = Resources::read_text("levels/4");
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(*text, ",,,,,,,,,\n,A2^,O0^\n,,B0^\n");
  EXPECT_FALSE(Resources::read_text("levels/999").has_value());
  EXPECT_EQ(Resources::path("images/A2", ".svg"),
            std::filesystem::path(GRIDFLEET_TEST_FIXTURES) / "images/A2.svg");
}

TEST_F(ResourcesTest, RefusesPathsThatLeaveTheAssetsFolder) {
  // Names are judged by their spelling, not by where they end up: "levels//1" and "./levels/1"
  // would stay inside the folder and are still refused.
  const char* refused[] = {"../levels/1",
                           "levels/../../etc/passwd",
                           "/etc/passwd",
                           "levels\\1",
                           "",
                           "levels//1",
                           "levels/",
                           "./levels/1",
                           "C:/levels/1"};
  test_support::expect_error("Refused resource path: ");
  for (const char* name : refused) {
    SCOPED_TRACE(name);
    // Emptied for each name, so that the error found below belongs to this name and not to the one
    // before.
    Log::clear();
    EXPECT_FALSE(Resources::is_valid_name(name));
    EXPECT_FALSE(Resources::read_text(name).has_value());
    EXPECT_FALSE(Resources::path(name, ".svg").has_value());
    ASSERT_FALSE(Log::lines().empty());
    EXPECT_EQ(Log::lines().back().level, Log::Level::Error);
  }
  // The extension is checked as well: "levels/1" is a valid name, but this ending would climb out
  // of the folder.
  EXPECT_FALSE(Resources::path("levels/1", "/../../x").has_value());
  EXPECT_TRUE(Resources::is_valid_name("levels/120"));
  // Two dots within a longer part are ordinary characters; they do not make it a step to the
  // parent folder.
  EXPECT_TRUE(Resources::is_valid_name("images/A2..old"));
}

TEST_F(ResourcesTest, AGivenFolderThatIsMissingIsNotReplaced) {
  Resources::set_assets_dir("/nonexistent/gridfleet/assets");
  test_support::expect_error("No assets folder found for resource: levels/1");
  EXPECT_TRUE(Resources::assets_dir().empty());
  EXPECT_FALSE(Resources::read_text("levels/1").has_value());
}

TEST_F(ResourcesTest, DefaultSearchFindsThePackagedLevels) {
  // An empty path brings the default search back, unlike the missing folder above, which leaves
  // assets_dir() empty.
  Resources::set_assets_dir({});
  EXPECT_FALSE(Resources::assets_dir().empty());
  EXPECT_TRUE(Resources::read_text("levels/1").has_value());
}

}  // namespace
}  // namespace engine
