#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/pointer_handlers.h"
#include "tests/support/error_lines.h"
#include "ui_test_scene.h"

namespace engine {
namespace {

using testing::ui_box;
using testing::UiScene;

// Writes every pointer event it gets into a shared journal, as "name:event".
class Recorder : public ComponentOf<Recorder>,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public BeginDragHandler,
                 public DragHandler,
                 public EndDragHandler,
                 public DropHandler {
 public:
  explicit Recorder(std::vector<std::string>* journal) : journal_(journal) {}
  void on_pointer_down(PointerEventData&) override { log("down"); }
  void on_pointer_up(PointerEventData&) override { log("up"); }
  void on_begin_drag(PointerEventData&) override { log("begin"); }
  void on_drag(PointerEventData& e) override {
    moved += e.delta;
    log("drag");
  }
  void on_end_drag(PointerEventData&) override { log("end"); }
  void on_drop(PointerEventData& e) override {
    log("drop");
    dropped = e.dragged ? e.dragged->name() : "";
  }
  Vec2 moved;
  std::string dropped;

 private:
  void log(const std::string& what) { journal_->push_back(object()->name() + ":" + what); }
  std::vector<std::string>* journal_;
};

// A drop target only.
class DropTarget : public ComponentOf<DropTarget>, public DropHandler {
 public:
  explicit DropTarget(std::vector<std::string>* journal) : journal_(journal) {}
  void on_drop(PointerEventData& e) override {
    journal_->push_back(object()->name() + ":drop " + (e.dragged ? e.dragged->name() : "-"));
  }

 private:
  std::vector<std::string>* journal_;
};

// Dragged objects stop catching hits while dragged, as the game's parts do, so the drop
// reaches what lies beneath.
class SeeThroughWhileDragged : public ComponentOf<SeeThroughWhileDragged>,
                               public BeginDragHandler,
                               public DragHandler,
                               public EndDragHandler {
 public:
  void on_begin_drag(PointerEventData&) override {
    object()->get_component<CanvasGroup>()->blocks_raycasts = false;
  }
  void on_drag(PointerEventData& e) override { object()->rect()->anchored_position += e.delta; }
  void on_end_drag(PointerEventData&) override {
    object()->get_component<CanvasGroup>()->blocks_raycasts = true;
  }
};

TEST(PointerEvents, ClickReachesInteractableButtonsOnly) {
  struct Case {
    const char* name;
    bool interactable;
    bool group_interactable;
    int clicks;
  };
  for (const Case& c : {Case{"interactable", true, true, 1}, Case{"disabled", false, true, 0},
                        Case{"group not interactable", true, false, 0}}) {
    int clicks = 0;
    UiScene ui([&](Scene& s) {
      Object* panel = s.create_ui_object("Panel");
      panel->rect()->size = {1080, 1920};
      panel->add_component<CanvasGroup>()->interactable = c.group_interactable;
      Object* b = ui_box(s, "Button", panel, {0, 0}, {200, 100});
      auto* button = b->add_component<Button>();
      button->set_interactable(c.interactable);
      button->on_click.add_listener([&] { ++clicks; });
    });
    ui.click({10, 10});
    EXPECT_EQ(clicks, c.clicks) << c.name;
    ui.click({400, 400});  // beside the button
    EXPECT_EQ(clicks, c.clicks) << c.name;
  }
}

// A click action that throws (a bad name read by game code, say) is an error line; the frame
// and the game go on.
TEST(PointerEvents, AClickActionThatThrowsIsLoggedAndTheGameGoesOn) {
  int clicks = 0, updates = 0;
  struct Counter : ComponentOf<Counter> {
    explicit Counter(int* n) : n(n) {}
    void update() override { ++*n; }
    int* n;
  };
  UiScene ui([&](Scene& s) {
    Object* b = ui_box(s, "Button", nullptr, {0, 0}, {200, 100});
    b->add_component<Button>()->on_click.add_listener([&] {
      ++clicks;
      throw std::runtime_error("bad part name");
    });
    s.create_object("counter")->add_component<Counter>(&updates);
  });
  Log::set_quiet(true);
  test_support::expect_error("bad part name");
  ui.click({10, 10});
  ui.click({10, 10});
  Log::set_quiet(false);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(updates, 4);  // every frame ran on, the ones with a click too
  int errors = 0;
  for (const auto& line : Log::lines())
    if (line.text.find("bad part name") != std::string::npos) ++errors;
  EXPECT_EQ(errors, 2);
}

TEST(PointerEvents, ClickNeedsPressAndReleaseOnTheButtonAndNoDrag) {
  int clicks = 0;
  std::vector<std::string> journal;
  UiScene ui([&](Scene& s) {
    // A drag handler above the button (a list): dragging from the button drags the list.
    Object* list = s.create_ui_object("List");
    list->rect()->size = {1080, 1920};
    list->add_component<Recorder>(&journal);
    Object* b = ui_box(s, "Button", list, {0, 0}, {400, 200});
    b->add_component<Button>()->on_click.add_listener([&] { ++clicks; });
  });
  ui.press({0, 0});
  ui.release({500, 500});  // let go elsewhere
  EXPECT_EQ(clicks, 0);
  ui.drag({-100, 0}, {100, 0});  // moved well past the threshold
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(journal.back(), "List:end");
  ui.press({0, 0});
  ui.move({3, 2});  // a wobble below the threshold is still a click
  ui.release({3, 2});
  EXPECT_EQ(clicks, 1);
  // Listeners added at run time, and a button whose listeners were removed.
  auto* button = ui.scene().find("Button")->get_component<Button>();
  button->on_click.add_listener([&] { clicks += 10; });
  ui.click({0, 0});
  EXPECT_EQ(clicks, 12);
  button->on_click.remove_all_listeners();
  ui.click({0, 0});
  EXPECT_EQ(clicks, 12);
}

TEST(PointerEvents, PressComesBeforeDragBeginAndDropBeforeDragEnd) {
  std::vector<std::string> journal;
  Recorder* rec = nullptr;
  UiScene ui([&](Scene& s) {
    Object* o = ui_box(s, "Part", nullptr, {0, 0}, {200, 200});
    rec = o->add_component<Recorder>(&journal);
  });
  ui.drag({0, 0}, {60, -40}, 3);
  std::vector<std::string> expected = {"Part:down", "Part:begin", "Part:drag", "Part:drag",
                                       "Part:drag", "Part:up",    "Part:drop", "Part:end"};
  EXPECT_EQ(journal, expected);
  // Movements add up to the whole drag, with y up as in the interface.
  EXPECT_NEAR(rec->moved.x, 60, 1e-3);
  EXPECT_NEAR(rec->moved.y, -40, 1e-3);
  EXPECT_EQ(rec->dropped, "Part");
}

TEST(PointerEvents, DropGoesToTheTopTargetOrItsNearestTargetParent) {
  std::vector<std::string> journal;
  UiScene ui([&](Scene& s) {
    // Two overlapping targets; the later sibling is drawn on top.
    ui_box(s, "Lower", nullptr, {0, 0}, {300, 300})->add_component<DropTarget>(&journal);
    Object* upper = ui_box(s, "Upper", nullptr, {100, 0}, {300, 300});
    upper->add_component<DropTarget>(&journal);
    // On the upper target, a picture that is no target itself.
    ui_box(s, "Badge", upper, {0, 100}, {80, 80});
    Object* part = ui_box(s, "Part", nullptr, {-400, -600}, {100, 100});
    part->add_component<CanvasGroup>();
    part->add_component<SeeThroughWhileDragged>();
  });
  ui.drag({-400, -600}, {50, 0});   // where both targets overlap
  ui.drag({50, 0}, {-100, 0});      // the lower one only
  ui.drag({-100, 0}, {100, 100});   // onto the badge: its parent takes the drop
  ui.drag({100, 100}, {400, 700});  // onto nothing
  std::vector<std::string> expected = {"Upper:drop Part", "Lower:drop Part", "Upper:drop Part"};
  EXPECT_EQ(journal, expected);
}

TEST(PointerEvents, GroupsThatDoNotCatchHitsLetTheDropThrough) {
  for (bool blocks : {true, false}) {
    std::vector<std::string> journal;
    UiScene ui([&](Scene& s) {
      ui_box(s, "Slot", nullptr, {0, 0}, {300, 300})->add_component<DropTarget>(&journal);
      // A cover over the slot, itself a drop target.
      Object* cover = ui_box(s, "Cover", nullptr, {0, 0}, {300, 300});
      cover->add_component<CanvasGroup>()->blocks_raycasts = blocks;
      cover->add_component<DropTarget>(&journal);
      Object* part = ui_box(s, "Part", nullptr, {-400, -600}, {100, 100});
      part->add_component<CanvasGroup>();
      part->add_component<SeeThroughWhileDragged>();
    });
    ui.drag({-400, -600}, {0, 0});
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_EQ(journal[0], blocks ? "Cover:drop Part" : "Slot:drop Part");
  }
}

TEST(PointerEvents, HiddenAndInactiveObjectsCatchNothing) {
  UiScene ui([&](Scene& s) {
    ui_box(s, "Back", nullptr, {0, 0}, {300, 300});
    ui_box(s, "Hidden", nullptr, {0, 0}, {300, 300})->get_component<Image>()->set_enabled(false);
    ui_box(s, "NoHits", nullptr, {0, 0}, {300, 300})->get_component<Image>()->raycast_target =
        false;
    Object* off = ui_box(s, "Inactive parent", nullptr, {0, 0}, {300, 300});
    ui_box(s, "Child", off, {0, 0}, {300, 300});
    off->set_active(false);
  });
  Object* hit = EventSystem::get().raycast(ui.scene(), UiScene::screen({0, 0}));
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->name(), "Back");
  // A turned object is hit within its turned rectangle only.
  Object* turned = ui_box(ui.scene(), "Turned", nullptr, {0, 0}, {400, 40});
  turned->set_local_rotation(90);
  EXPECT_EQ(EventSystem::get().raycast(ui.scene(), UiScene::screen({0, 180})), turned);
  EXPECT_EQ(EventSystem::get().raycast(ui.scene(), UiScene::screen({140, 0}))->name(), "Back");
}

TEST(PointerEvents, OnlyTheFirstPointerCounts) {
  std::vector<std::string> journal;
  UiScene ui([&](Scene& s) {
    ui_box(s, "A", nullptr, {-300, 0}, {200, 200})->add_component<Recorder>(&journal);
    ui_box(s, "B", nullptr, {300, 0}, {200, 200})->add_component<Recorder>(&journal);
  });
  Input::touch_down(1, UiScene::screen({-300, 0}));
  ui.frame();
  Input::touch_down(2, UiScene::screen({300, 0}));  // a second finger is ignored
  ui.frame();
  Input::touch_up(2, UiScene::screen({300, 0}));
  Input::touch_up(1, UiScene::screen({-300, 0}));
  ui.frame();
  std::vector<std::string> expected = {"A:down", "A:up"};
  EXPECT_EQ(journal, expected);
}

// A release the platform never sent (the mouse let go outside a window that lost it) must not
// leave the interface stuck in a press or a drag: the next press ends the old one first.
TEST(PointerEvents, APressAfterALostReleaseEndsTheOldPressWithoutClickOrDrop) {
  std::vector<std::string> journal;
  int clicks = 0;
  UiScene ui([&](Scene& s) {
    ui_box(s, "Slot", nullptr, {300, 0}, {200, 200})->add_component<Recorder>(&journal);
    Object* part = ui_box(s, "Part", nullptr, {-300, 0}, {100, 100});
    part->add_component<Recorder>(&journal);
    Object* b = ui_box(s, "Button", nullptr, {0, -500}, {200, 100});
    b->add_component<Button>()->on_click.add_listener([&] { ++clicks; });
  });
  ui.press({-300, 0});
  ui.move({0, 0});
  ui.move({300, 0});  // over the slot; the release never comes
  ui.click({0, -500});
  EXPECT_EQ(clicks, 1);
  std::vector<std::string> expected = {"Part:down", "Part:begin", "Part:drag",
                                       "Part:drag", "Part:up",    "Part:end"};
  EXPECT_EQ(journal, expected);
  EXPECT_FALSE(EventSystem::get().dragging());
}

// The program and tests hook the interface in more than once (a main loop made again on the
// same runtime); each pointer event must still be handled once.
TEST(PointerEvents, InstallingTheInterfaceAgainHandlesEachEventOnce) {
  std::vector<std::string> journal;
  int clicks = 0;
  UiScene ui([&](Scene& s) {
    Object* b = ui_box(s, "Button", nullptr, {0, 0}, {200, 100});
    b->add_component<Recorder>(&journal);
    b->add_component<Button>()->on_click.add_listener([&] { ++clicks; });
  });
  install_interface(ui.runtime(), &ui.graphics());
  EventSystem::install(ui.runtime());
  ui.click({0, 0});
  EXPECT_EQ(clicks, 1);
  std::vector<std::string> expected = {"Button:down", "Button:up"};
  EXPECT_EQ(journal, expected);
}

}  // namespace
}  // namespace engine
