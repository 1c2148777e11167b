#include "engine/ui/interface_walk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/scroll_view.h"
#include "ui_test_scene.h"

namespace engine {
namespace {

using testing::ui_box;
using testing::UiScene;

// Boxes that overlap in every way the walk has rules for, each with its own picture so that
// a draw tells which box it was.
void build(Scene& s) {
  auto box = [&](const char* name, Object* parent, Vec2 pos, Vec2 size, const char* picture) {
    Object* o = ui_box(s, name, parent, pos, size);
    o->get_component<Image>()->picture = picture;
    return o;
  };
  box("back", nullptr, {0, 0}, {800, 800}, "images/A0");
  // A canvas sorted above everything, early in the hierarchy.
  Object* popup = s.create_ui_object("popup");
  popup->add_component<Canvas>()->override_sorting = true;
  popup->get_component<Canvas>()->sorting_order = 5;
  box("popup_box", popup, {-200, 0}, {200, 200}, "images/A1");
  // Later in the hierarchy than the popup, and under it all the same.
  box("front", nullptr, {-100, 0}, {400, 400}, "images/A2");
  // Drawn on top, but its group lets hits through.
  Object* ghost = s.create_ui_object("ghost");
  ghost->add_component<CanvasGroup>()->blocks_raycasts = false;
  box("ghost_box", ghost, {250, 250}, {100, 100}, "images/A3");
  // A scroll view whose content reaches out below it: outside the view, neither drawn nor hit.
  Object* view = box("view", nullptr, {250, -200}, {200, 200}, "images/B0");
  view->add_component<ScrollView>();
  box("content", view, {0, -150}, {200, 500}, "images/B1");
}

TEST(InterfaceWalk, WhatIsDrawnOnTopIsWhatIsHit) {
  UiScene ui(build);
  ui.frame();
  const std::vector<HeadlessRenderer::Draw> draws = ui.renderer().draws();
  auto topmost_drawn = [&](Vec2 world) {
    const Vec2 p = UiScene::screen(world);
    std::string top;
    for (const auto& d : draws) {
      const DrawQuad& q = d.quad;
      const bool inside = std::abs(p.x - q.center_x) <= q.width / 2 &&
                          std::abs(p.y - q.center_y) <= q.height / 2 &&
                          (!d.clip || d.clip->contains(p.x, p.y));
      if (inside && d.texture != "images/A3") top = d.texture;  // the ghost catches nothing
    }
    return top;
  };
  const struct {
    Vec2 at;
    const char* picture;  // drawn on top there, of what catches hits
    const char* hit;
  } cases[] = {
      {{-200, 0}, "images/A1", "popup_box"},  // the sorted canvas over a later sibling
      {{0, 0}, "images/A2", "front"},         // a later sibling over an earlier one
      {{250, 250}, "images/A0", "back"},      // through the group that lets hits pass
      {{250, -250}, "images/B1", "content"},  // inside the scroll view
      {{250, -350}, "images/A0", "back"},     // content clipped away below it
  };
  for (const auto& c : cases) {
    EXPECT_EQ(topmost_drawn(c.at), c.picture) << c.hit;
    Object* hit = EventSystem::get().raycast(ui.scene(), UiScene::screen(c.at));
    ASSERT_NE(hit, nullptr) << c.hit;
    EXPECT_EQ(hit->name(), c.hit);
  }
}

TEST(InterfaceWalk, VisitsInDrawOrderAndCanSkipASubtree) {
  UiScene ui(build);
  ui.frame();
  std::vector<std::string> order;
  walk_interface(ui.scene().root(), ui.scene().camera(), [&](const InterfaceStep& step) {
    order.push_back(step.object->name());
    return step.object->name() != "view";
  });
  const std::vector<std::string> expected = {"",          "back", "front", "ghost",
                                             "ghost_box", "view", "popup", "popup_box"};
  ASSERT_FALSE(order.empty());
  order.front() = "";  // the scene root
  EXPECT_EQ(order, expected);
}

}  // namespace
}  // namespace engine
