#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/input.h"

#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "ui_test_scene.h"

namespace engine {
namespace {

using testing::ui_box;
using testing::UiScene;

// A 400 high view at the centre over 10 rows of 100, anchored at its top.
struct List {
  ScrollView* view = nullptr;
  Object* content = nullptr;
  int clicks[10] = {};
};

void build(Scene& s, List& list) {
  Object* v = ui_box(s, "View", nullptr, {0, 0}, {600, 400});
  list.view = v->add_component<ScrollView>();
  Object* c = s.create_ui_object("Content", v);
  c->rect()->anchor_min = c->rect()->anchor_max = {0.5f, 1};
  c->rect()->pivot = {0.5f, 1};
  c->rect()->size = {600, 1000};
  for (int i = 0; i < 10; ++i) {
    Object* row = ui_box(s, "Row " + std::to_string(i), c, {0, -50.0f - 100.0f * i}, {600, 100});
    row->rect()->anchor_min = row->rect()->anchor_max = {0.5f, 1};
    int* counter = &list.clicks[i];
    row->add_component<Button>()->on_click.add_listener([counter] { ++*counter; });
  }
  list.content = c;
  list.view->content = Ref<Object>(c);
}

float content_top(const List& l) {
  return l.content->position().y;
}

TEST(ScrollView, DraggingMovesTheContentWithinItsBounds) {
  List list;
  UiScene ui([&](Scene& s) { build(s, list); });
  ui.frame();
  EXPECT_FLOAT_EQ(content_top(list), 200);  // top of the content at the top of the view
  EXPECT_FLOAT_EQ(list.view->vertical_normalized_position(), 1);
  // Dragging up by 250 shows rows further down; a drag is no click.
  ui.drag({0, -100}, {0, 150});
  EXPECT_NEAR(content_top(list), 450, 1e-3);
  for (int c : list.clicks)
    EXPECT_EQ(c, 0);
  // Never past the last row: the content is 1000 high, the view 400.
  ui.drag({0, -150}, {0, 150});
  ui.drag({0, -150}, {0, 150});
  EXPECT_NEAR(content_top(list), 800, 1e-3);
  EXPECT_NEAR(list.view->vertical_normalized_position(), 0, 1e-5);
  // Nor past the first.
  ui.drag({0, 150}, {0, -150});
  ui.drag({0, 150}, {0, -150});
  ui.drag({0, 150}, {0, -150});
  EXPECT_NEAR(content_top(list), 200, 1e-3);
  // The wheel scrolls too: one notch towards the player shows what is below.
  EventSystem::queue_scroll(UiScene::screen({0, 0}), -1);
  ui.frame();
  EXPECT_NEAR(content_top(list), 200 + list.view->scroll_sensitivity, 1e-3);
  // The platform's wheel comes as an input event, so that scripts and records carry it.
  engine::Input::scroll(UiScene::screen({0, 0}), -1);
  ui.frame();
  EXPECT_NEAR(content_top(list), 200 + 2 * list.view->scroll_sensitivity, 1e-3);
  list.view->set_vertical_normalized_position(0.5f);
  EXPECT_NEAR(content_top(list), 500, 1e-3);
}

// However far a wheel or a script turns, the content stops at its edge and scrolls as before
// afterwards.
TEST(ScrollView, AnyScrollStopsAtTheEdgeAndLeavesTheListUsable) {
  List list;
  UiScene ui([&](Scene& s) { build(s, list); });
  ui.frame();
  const float inf = std::numeric_limits<float>::infinity();
  for (float notches : {-1e30f, 1e30f, -3e38f, inf, -inf, std::nanf("")}) {
    SCOPED_TRACE(notches);
    EventSystem::queue_scroll(UiScene::screen({0, 0}), notches);
    ui.frame();
    const float top = content_top(list);
    if (std::isnan(notches) || notches > 0)  // NaN moves nothing; the last was the top
      EXPECT_NEAR(top, 200, 1e-3);
    else
      EXPECT_NEAR(top, 800, 1e-3);
    EventSystem::queue_scroll(UiScene::screen({0, 0}), 1);
    ui.frame();
    EXPECT_NEAR(content_top(list), std::max(200.0f, top - list.view->scroll_sensitivity), 1e-3);
    list.view->scroll_by({0, -1e30f});  // up to the top again
    EXPECT_NEAR(content_top(list), 200, 1e-3);
  }
}

TEST(ScrollView, ClipsItsContentForDrawingAndHits) {
  List list;
  UiScene ui([&](Scene& s) { build(s, list); });
  ui.frame();
  // Rows 0..3 fill the view; row 4 lies below it, where a click reaches nothing.
  ui.click({0, 150});
  ui.click({0, -250});
  EXPECT_EQ(list.clicks[0], 1);
  EXPECT_EQ(list.clicks[4], 0);
  // Draws inside the view are clipped to its rectangle (in output pixels, y down), rows wholly
  // outside are not drawn.
  int row_draws = 0;
  for (const auto& d : ui.renderer().draws()) {
    if (!d.clip || d.clip->w >= 1080) continue;
    ++row_draws;
    EXPECT_FLOAT_EQ(d.clip->x, 240);
    EXPECT_FLOAT_EQ(d.clip->y, 760);
    EXPECT_FLOAT_EQ(d.clip->w, 600);
    EXPECT_FLOAT_EQ(d.clip->h, 400);
  }
  EXPECT_EQ(row_draws, 4);
}

}  // namespace
}  // namespace engine
