/*
 * Checks a drop-down's selection rules, its listeners and its opened list by driving a small scene
 * with clicks at interface coordinates. Each test builds its scene through make_dropdown and keeps
 * the returned pointer, which stays usable while the UiScene holds the scene. Clicks and frames go
 * through the UiScene, after which the tests read the drop-down, the journal of heard values or
 * the recorded draws.
 */
#include <gtest/gtest.h>

#include "engine/ui/dropdown.h"
#include "tests/support/error_lines.h"
#include "ui_test_scene.h"

namespace engine {
namespace {

using testing::ui_box;
using testing::UiScene;

// Centred at y = 500 and 100 high, the box covers y from 450 to 550; the click positions below
// rely on this. Entries are named from "1", while values count from 0, so value 2 selects "3".
Dropdown* make_dropdown(Scene& s, int entries) {
  Object* o = ui_box(s, "Dropdown_Level", nullptr, {0, 500}, {400, 100});
  Object* caption = s.create_ui_object("Caption", o);
  caption->add_component<Text>();
  auto* d = o->add_component<Dropdown>();
  for (int i = 1; i <= entries; ++i)
    d->options.push_back(std::to_string(i));
  return d;
}

TEST(Dropdown, SelectionStaysWithinTheEntries) {
  Dropdown* d = nullptr;
  UiScene ui([&](Scene& s) { d = make_dropdown(s, 5); });
  struct Case {
    int set;
    int expected;
  };
  // With five entries the valid values are 0 to 4, so -3 ends at 0, and both 5 and 1000 end at 4.
  for (Case c : {Case{2, 2}, Case{-3, 0}, Case{4, 4}, Case{5, 4}, Case{1000, 4}}) {
    d->set_value(c.set);
    EXPECT_EQ(d->value(), c.expected) << c.set;
  }
  // Entries taken away under the selection.
  d->options.resize(2);
  // The value was 4 after the last case. The entries shrink with no set_value in between, so
  // reading the value must itself give the last remaining index, 1.
  EXPECT_EQ(d->value(), 1);
  d->clear_options();
  EXPECT_EQ(d->value(), 0);
  EXPECT_EQ(d->selected_text(), "");
  // With no entries there is nothing to select, and any value set reads as 0.
  d->set_value(3);
  EXPECT_EQ(d->value(), 0);
  d->add_options({"a", "b", "c"});
  d->set_value(2);
  EXPECT_EQ(d->selected_text(), "c");
  ui.frame();
  EXPECT_EQ(d->object()->find_child("Caption")->get_component<Text>()->text, "c");
}

TEST(Dropdown, ListenersHearChangesOnlyAndCodeCanSelectSilently) {
  Dropdown* d = nullptr;
  UiScene ui([&](Scene& s) { d = make_dropdown(s, 5); });
  std::vector<int> heard;
  d->on_value_changed.add_listener([&](int v) { heard.push_back(v); });
  d->set_value(3);
  d->set_value(3);
  // Clamped to 4 first, which differs from 3, so listeners hear 4 and not 99. The repeated 3
  // before it is no change and is not heard.
  d->set_value(99);
  d->set_value_without_notify(1);
  EXPECT_EQ(heard, (std::vector<int>{3, 4}));
  EXPECT_EQ(d->value(), 1);
}

TEST(Dropdown, ClickingOpensTheListAndAnEntrySelectsIt) {
  Dropdown* d = nullptr;
  UiScene ui([&](Scene& s) {
    d = make_dropdown(s, 12);
    // Something drawn later, which the open list must still cover.
    ui_box(s, "Later", nullptr, {0, 300}, {1080, 200});
  });
  std::vector<int> heard;
  d->on_value_changed.add_listener([&](int v) { heard.push_back(v); });
  ui.click({0, 500});
  ASSERT_TRUE(d->is_expanded());
  // Every entry's label sits on its entry.
  for (Object* entry : d->list()->find_child("Content")->children()) {
    Object* label = entry->find_child("Item Label");
    // Stops the test here, because the label is dereferenced just below.
    ASSERT_NE(label, nullptr);
    Rect r = entry->rect()->world_rect();
    EXPECT_NEAR(label->position().x, r.center().x, 1e-3) << entry->name();
    EXPECT_NEAR(label->position().y, r.center().y, 1e-3) << entry->name();
  }
  // Entries are 100 high below the drop-down, whose bottom edge is at y = 450: the third
  // entry is centred at 450 - 250.
  ui.click({0, 200});
  EXPECT_FALSE(d->is_expanded());
  EXPECT_EQ(d->value(), 2);
  EXPECT_EQ(heard, (std::vector<int>{2}));
  // Opened again, a click beside the list closes it and changes nothing.
  ui.click({0, 500});
  ASSERT_TRUE(d->is_expanded());
  // Twelve entries of 100 reach down to 450 - 1200 = -750 at the lowest, so y = -800 is below the
  // list.
  ui.click({0, -800});
  EXPECT_FALSE(d->is_expanded());
  EXPECT_EQ(d->value(), 2);
  // A drop-down that is not interactable stays shut.
  d->set_interactable(false);
  ui.click({0, 500});
  EXPECT_FALSE(d->is_expanded());
}

TEST(Dropdown, OpenListIsDrawnAboveLaterObjects) {
  Dropdown* d = nullptr;
  UiScene ui([&](Scene& s) {
    d = make_dropdown(s, 3);
    ui_box(s, "Later", nullptr, {0, 300}, {1080, 200})->get_component<Image>()->picture =
        "images/Later";
  });
  Log::set_quiet(true);
  test_support::expect_error("Picture not found: images/Later");
  ui.click({0, 500});
  ASSERT_TRUE(d->is_expanded());
  const auto& draws = ui.renderer().draws();
  int later = -1, last_text = -1;
  for (int i = 0; i < static_cast<int>(draws.size()); ++i) {
    // The missing picture is drawn as a placeholder, which marks the later box among the draws.
    if (draws[i].texture == "placeholder") later = i;
    if (draws[i].texture == "text") last_text = i;
  }
  Log::set_quiet(false);
  // Without this, a box that was not drawn would leave later at -1, and any text at all would pass
  // the comparison.
  ASSERT_GE(later, 0);
  EXPECT_GT(last_text, later);
}

}  // namespace
}  // namespace engine
