/*
 * Plays the ship editor as a player would, with finger and mouse, and checks what is shown as well
 * as what is saved. Most tests fill GlobalVariables first and then call open_editor(), because the
 * scene builds its part objects from those globals when it starts; a change made afterwards would
 * not be shown. Drags, rotations and deletes alter only the scene's objects, and the ship grid and
 * storage list are written back when BTN_save is tapped. Part names are therefore checked before a
 * save and the globals after it. Several tests open the editor again to see that the saved state
 * comes back the same.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_test_support.h"
#include "engine/core/log.h"
#include "engine/ui/dropdown.h"
#include "game/editor/ship_editor_scene.h"
#include "game/persistence/save_and_load.h"
#include "game/rules/number_text.h"
#include "game/rules/ship_grid.h"

namespace game {
namespace {

using engine::Log;
using engine::Object;
using namespace game::editor_testing;

// Builds a 5 by 5 grid from (row, column, code) entries. Cells not listed hold kEmptyCell, and if
// a cell is listed twice the later entry wins. Grids made this way can be compared whole with
// PlayerShipParts.
ShipGrid ship(std::initializer_list<std::tuple<int, int, const char*>> cells) {
  ShipGrid grid(5, 5, std::string(kEmptyCell));
  for (auto [y, x, code] : cells)
    grid(y, x) = code;
  return grid;
}

class ShipEditor : public EditorTest {};

// Expected text for the power line. It uses the game's own power function and formatting, so it
// checks which parts are counted and not the formula itself.
std::string float_text_of(const std::vector<std::string>& codes) {
  return float_text(GlobalVariables::Get_ship_power(codes));
}

TEST_F(ShipEditor, StartShowsTheShipAndStorageAsNamedPartObjects) {
  GlobalVariables::storage = {"D0^", "S3>", "B1^"};
  GlobalVariables::user_has_new_part = true;
  open_editor();
  // Opening the editor is what clears the flag; no part has to be touched.
  EXPECT_FALSE(GlobalVariables::user_has_new_part);
  // Ship parts are listed row by row, and a name ends in row-column. Storage names end in the slot
  // number, which is the position in the storage list.
  EXPECT_EQ(names("parts_player"), (std::vector<std::string>{"Player_A4^_2-2", "Player_A2^_3-1",
                                                             "Player_o0^_3-2", "Player_A2^_3-3"}));
  EXPECT_EQ(names("parts_storage"),
            (std::vector<std::string>{"Storage_D0^_0", "Storage_S3>_1", "Storage_B1^_2"}));
  Object* s3 = part("parts_storage", "Storage_S3>_1");
  EXPECT_TRUE(s3->compare_tag("storage"));
  EXPECT_TRUE(on(s3, storage_slot(1)));
  // The last character of a code is its direction: > is a quarter turn clockwise from ^, which is
  // -90 degrees.
  EXPECT_FLOAT_EQ(s3->rotation(), -90);
  EXPECT_TRUE(on(part("parts_player", "Player_o0^_3-2"), player_slot(3, 2)));
  // One template per type and level of the catalogue, named by part code.
  EXPECT_NE(find("parts")->find_child("S8"), nullptr);
  EXPECT_NE(find("parts")->find_child("Astroid0"), nullptr);
  // 0.2 s after the start the line shows the ship's power and defence.
  EXPECT_EQ(text("TXT_ship_power"), "4.5");
  EXPECT_EQ(text("TXT_ship_defence"), "19");
  // A player's run: no builder, no palette, the details panel.
  EXPECT_FALSE(shown("Builder_control"));
  EXPECT_FALSE(shown("slots_builder"));
  EXPECT_TRUE(shown("info_box"));
  EXPECT_TRUE(names("parts_builder").empty());
}

// E1^ has both kinds of defence, so the total can be checked: 5 plus 50 gives 55. A figure the
// part doesn't have is shown as a dash, not as 0.
TEST_F(ShipEditor, APressSelectsThePartAndShowsItsDetails) {
  GlobalVariables::storage = {"E1^", "D0^"};
  open_editor();
  Object* shield = part("parts_storage", "Storage_E1^_0");
  tap(shield);
  EXPECT_EQ(se().Last_selected_part.get(), shield);
  EXPECT_TRUE(shield->get_component<engine::Image>()->enabled());
  EXPECT_EQ(text("TXT_name"), "Active laser defence");
  EXPECT_EQ(text("TXT_prise_rarity"), "Epic");
  EXPECT_EQ(text("TXT_defence"), "5");
  EXPECT_EQ(text("TXT_active_defence"), "50");
  EXPECT_EQ(text("TXT_shots"), "-");
  EXPECT_EQ(text("TXT_speed"), "-");
  EXPECT_EQ(text("TXT_part_defence"), "55");

  tap(part("parts_player", "Player_A4^_2-2"));
  // Only one part is highlighted at a time: pressing the gun takes the highlight from the shield.
  EXPECT_FALSE(shield->get_component<engine::Image>()->enabled());
  EXPECT_EQ(text("TXT_name"), "Minigun");
  EXPECT_EQ(text("TXT_shots"), "3");
  EXPECT_EQ(text("TXT_strength"), "1");
  EXPECT_EQ(text("TXT_speed"), "5");
  EXPECT_EQ(text("TXT_part_power"), "1.9");
  EXPECT_EQ(text("TXT_active_defence"), "-");
}

// The refusals of the drop rules through a real drag: the message, and the part back on its
// slot with its name and tag as they were.
TEST_F(ShipEditor, RefusedDropsShowTheirMessageAndGlideBack) {
  struct Case {
    ShipGrid grid;
    std::vector<std::string> storage;
    std::string group, part;  // what is dragged
    std::string target;       // "storage N", "delete"
    std::string message;
  };
  // With the base and a single other part, giving up that part would leave the base alone. The
  // grid named three has one part to spare.
  const ShipGrid two = ship({{2, 2, "o0^"}, {1, 2, "A0^"}});
  const ShipGrid three = ship({{2, 2, "o0^"}, {1, 2, "A0^"}, {2, 1, "D0^"}});
  const std::vector<Case> cases = {
      {GlobalVariables::PlayerShipParts,
       {},
       "parts_player",
       "Player_o0^_3-2",
       "storage 4",
       "Can't move base to storage"},
      {GlobalVariables::PlayerShipParts,
       {},
       "parts_player",
       "Player_o0^_3-2",
       "delete",
       "Can't delete base"},
      {two, {}, "parts_player", "Player_A0^_1-2", "storage 0", "Base must have an extra part"},
      {two, {}, "parts_player", "Player_A0^_1-2", "delete", "Base must have an extra part"},
      {two, {"D0^"}, "parts_storage", "Storage_D0^_0", "storage 7", "Base must have an extra part"},
      {two, {"D0^"}, "parts_storage", "Storage_D0^_0", "delete", "Base must have an extra part"},
  };
  // The globals are set before each open_editor(), so every case starts from a freshly built scene
  // with no message or selection left from the last one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part + " to " + c.target);
    GlobalVariables::PlayerShipParts = c.grid;
    GlobalVariables::storage = c.storage;
    open_editor();
    const auto before_ship = names("parts_player"), before_storage = names("parts_storage");
    Object* dragged = part(c.group, c.part);
    // Row and column are the third last and the last character of the name: Player_A0^_1-2 gives 1
    // and 2. This relies on single digits, which a 5 by 5 grid ensures. Every stored part in the
    // cases lies on slot 0.
    Object* home = c.group == "parts_player" ? player_slot(c.part[c.part.size() - 3] - '0',
                                                           c.part[c.part.size() - 1] - '0')
                                             : storage_slot(0);
    // Skips the eight characters of "storage ", so "storage 4" gives slot 4.
    Object* target =
        c.target == "delete" ? find("Delete_area") : storage_slot(std::stoi(c.target.substr(8)));
    drag_drop(dragged, target);
    EXPECT_EQ(error_line(), c.message);
    EXPECT_TRUE(on(dragged, home));
    EXPECT_EQ(names("parts_player"), before_ship);
    EXPECT_EQ(names("parts_storage"), before_storage);
  }
  // With two parts beside the base one may go to storage, and then the other may not.
  GlobalVariables::PlayerShipParts = three;
  GlobalVariables::storage = {};
  open_editor();
  drag_drop(part("parts_player", "Player_A0^_1-2"), storage_slot(0));
  // The part keeps its Player_ prefix in storage. The prefix tells where the part was when the
  // scene was built, while the ending follows its present place.
  EXPECT_EQ(names("parts_storage"), std::vector<std::string>{"Player_A0^_0"});
  EXPECT_EQ(error_line(), "");
  drag_drop(part("parts_player", "Player_D0^_2-1"), storage_slot(1));
  EXPECT_EQ(error_line(), "Base must have an extra part");
  EXPECT_EQ(names("parts_player"), (std::vector<std::string>{"Player_D0^_2-1", "Player_o0^_2-2"}));
}

// The check brackets the moment of clearing: the text is still there 175 frames after the first
// message and gone after 185, which fits 3 seconds at 60 frames a second. The second message
// changes the text but doesn't restart the time, or it would stay until about frame 240.
TEST_F(ShipEditor, TheErrorLineClearsThreeSecondsAfterTheFirstMessage) {
  open_editor();
  se().show_error_message("first");
  frames(60);
  se().show_error_message("second");
  frames(115);
  EXPECT_EQ(error_line(), "second");
  frames(10);
  EXPECT_EQ(error_line(), "");
}

TEST_F(ShipEditor, AMoveOnTheShipIsSavedIntoTheShipGrid) {
  GlobalVariables::PlayerShipParts = ship({{2, 2, "o0^"}, {1, 1, "A0^"}, {4, 4, "D0^"}});
  GlobalVariables::storage = {"B1^", "S2>"};
  open_editor();
  // The part leaves 1-1 for 2-3, and the rename is what the next lookup relies on: the old name no
  // longer finds it.
  drag_drop(part("parts_player", "Player_A0^_1-1"), player_slot(2, 3), Pointer::Mouse);
  Object* moved = part("parts_player", "Player_A0^_2-3");
  EXPECT_TRUE(on(moved, player_slot(2, 3)));
  // A stored part onto the ship keeps its prefix.
  drag_drop(part("parts_storage", "Storage_S2>_1"), player_slot(0, 4));
  Object* placed = part("parts_player", "Storage_S2>_0-4");
  EXPECT_TRUE(placed->compare_tag("player"));
  EXPECT_EQ(placed->parent(), find("parts_player"));

  tap("BTN_save");
  // S2> is saved with the direction it had in storage. The prefix of a part's name isn't saved, so
  // a part placed from storage looks like any other here.
  EXPECT_EQ(GlobalVariables::PlayerShipParts,
            ship({{2, 2, "o0^"}, {2, 3, "A0^"}, {4, 4, "D0^"}, {0, 4, "S2>"}}));
  EXPECT_EQ(GlobalVariables::storage, std::vector<std::string>{"B1^"});
  EXPECT_TRUE(Log::contains("load levels"));
  // The change of scene takes effect with the next frame, so the log line can be checked before it
  // and the scene's name only after.
  frames(1);
  EXPECT_EQ(scene_name(), "Levels");
}

TEST_F(ShipEditor, ADeleteCountsNoMoreInThePowerShownRightAfterTheDrop) {
  open_editor();
  drag_drop(part("parts_player", "Player_A4^_2-2"), find("Delete_area"));
  EXPECT_EQ(names("parts_player"),
            (std::vector<std::string>{"Player_A2^_3-1", "Player_o0^_3-2", "Player_A2^_3-3"}));
  // The default ship shows 4.5 and the details of the A4^ gun show 1.9, which leaves 2.6. The
  // defence falls from 19 to 16.
  EXPECT_EQ(text("TXT_ship_power"), "2.6");
  EXPECT_EQ(text("TXT_ship_defence"), "16");
  // The global follows the drop at once, without a save.
  EXPECT_FLOAT_EQ(GlobalVariables::PlayerShipFirePower, 2.6f);
}

// Drops that would leave two parts in a cell, or a part drawn where its name says it is not,
// send it back: on a taken cell, on another part, in a gap between slots, on a panel.
TEST_F(ShipEditor, DropsThatLandOnNoFreeSlotGoBackWhereTheyCameFrom) {
  GlobalVariables::storage = {"D0^", "D1^"};
  open_editor();
  Object* gun = part("parts_player", "Player_A4^_2-2");
  // The midpoint between two neighbouring slots belongs to neither of them.
  const Vec2 gap = (screen_of(player_slot(0, 0)) + screen_of(player_slot(0, 1))) / 2;
  const Vec2 far_away = screen_of(find("info_box"));
  // Finger and mouse both go through the same drops. Each drop must put the part back fully, since
  // the next one starts from that place.
  for (Pointer p : {Pointer::Finger, Pointer::Mouse}) {
    drag_drop(gun, player_slot(3, 2), p);  // the base's cell
    EXPECT_TRUE(on(gun, player_slot(2, 2)));
    drag_drop(gun, gap, p);
    EXPECT_TRUE(on(gun, player_slot(2, 2)));
    drag_drop(gun, far_away, p);
    EXPECT_TRUE(on(gun, player_slot(2, 2)));
    drag_drop(part("parts_storage", "Storage_D0^_0"), part("parts_player", "Player_A2^_3-1"), p);
    EXPECT_TRUE(on(part("parts_storage", "Storage_D0^_0"), storage_slot(0)));
    drag_drop(part("parts_storage", "Storage_D0^_0"), storage_slot(1), p);  // taken
    EXPECT_TRUE(on(part("parts_storage", "Storage_D0^_0"), storage_slot(0)));
  }
  EXPECT_EQ(names("parts_player"), (std::vector<std::string>{"Player_A4^_2-2", "Player_A2^_3-1",
                                                             "Player_o0^_3-2", "Player_A2^_3-3"}));
  EXPECT_EQ(names("parts_storage"), (std::vector<std::string>{"Storage_D0^_0", "Storage_D1^_1"}));
  // The save must write exactly what was loaded; a part lost or doubled by one of the refused
  // drops would show up here.
  tap("BTN_save");
  EXPECT_EQ(GlobalVariables::PlayerShipParts, default_player_ship());
  EXPECT_EQ(GlobalVariables::storage, (std::vector<std::string>{"D0^", "D1^"}));
}

// A slot is larger than the part lying on it: a drop on its bare edge reaches the slot
// itself, not the part, and the slot must still refuse a second part.
TEST_F(ShipEditor, ADropOnTheBareEdgeOfATakenSlotGoesBack) {
  struct Case {
    const char* what;
    std::string group, part;    // what is dragged
    std::string slots, target;  // the taken slot
    std::string home_slots, home;
  };
  const std::vector<Case> cases = {
      {"ship part onto the base's cell", "parts_player", "Player_A4^_2-2", "slots_player",
       "Slot_3-2", "slots_player", "Slot_2-2"},
      {"stored part onto a ship cell", "parts_storage", "Storage_D0^_0", "slots_player", "Slot_3-1",
       "slots_storage", "Storage_0"},
      {"stored part onto a taken storage slot", "parts_storage", "Storage_D0^_0", "slots_storage",
       "Storage_1", "slots_storage", "Storage_0"},
      {"ship part onto a taken storage slot", "parts_player", "Player_A4^_2-2", "slots_storage",
       "Storage_1", "slots_player", "Slot_2-2"},
  };
  GlobalVariables::storage = {"D0^", "D1^"};
  open_editor();
  const auto ship0 = names("parts_player");
  const auto storage0 = names("parts_storage");
  for (const Case& c : cases) {
    Object* target = slot(c.slots, c.target);
    // What follows the first underscore in a slot's name is also the ending of the name of the
    // part lying on it: Slot_3-2 gives 3-2 and Storage_1 gives 1.
    Object* occupant = part_at(c.slots == "slots_player" ? "parts_player" : "parts_storage",
                               c.target.substr(c.target.find('_') + 1));
    ASSERT_NE(occupant, nullptr) << c.what;
    const engine::Rect s = target->rect()->world_rect();
    const engine::Rect o = occupant->rect()->world_rect();
    // Halfway between the occupant's edge and the slot's: beside it, and at its corner.
    const float right = (s.max().x + o.max().x) / 2;
    const float top = (s.max().y + o.max().y) / 2;
    // Two points on the bare edge: the middle of the right side and the top right corner.
    for (Vec2 world : {Vec2{right, s.center().y}, Vec2{right, top}}) {
      for (Pointer p : {Pointer::Finger, Pointer::Mouse}) {
        SCOPED_TRACE(std::string(c.what) + (p == Pointer::Finger ? ", finger" : ", mouse"));
        const Vec2 at = scene().camera().world_to_screen(world);
        // Makes sure that the pointer hits the slot itself. If the occupant grew to cover this
        // point, the drop would reach the part instead and the test would no longer cover the
        // slot's own refusal.
        ASSERT_EQ(engine::EventSystem::get().raycast(scene(), at), target);
        // Looked up by name each time, so a part renamed by the previous drop would be noticed
        // here.
        Object* dragged = part(c.group, c.part);
        drag_drop(dragged, at, p);
        EXPECT_TRUE(on(dragged, slot(c.home_slots, c.home)));
        EXPECT_EQ(names("parts_player"), ship0);
        EXPECT_EQ(names("parts_storage"), storage0);
        // A drop on a taken slot is undone without a message, unlike the drops that break a rule
        // about the base.
        EXPECT_EQ(error_line(), "");
      }
    }
  }
  tap("BTN_save");
  EXPECT_EQ(GlobalVariables::PlayerShipParts, default_player_ship());
  EXPECT_EQ(GlobalVariables::storage, (std::vector<std::string>{"D0^", "D1^"}));
}

TEST_F(ShipEditor, TheDraggedPartFollowsThePointerAboveEverythingWithoutAJump) {
  open_editor();
  Object* gun = part("parts_player", "Player_A4^_2-2");
  const Vec2 start = gun->position();
  const Vec2 target = screen_of(find("info_box"));
  for (Pointer p : {Pointer::Finger, Pointer::Mouse}) {
    SCOPED_TRACE(p == Pointer::Finger ? "finger" : "mouse");
    // Below the distance a drag needs the part stays put.
    const Vec2 grab = screen_of(gun) + Vec2{20, 15};
    down(grab, p);
    frames(1);
    // Four pixels are too few to start a drag, so the part must not move yet.
    move(grab + Vec2{4, 0}, p);
    frames(1);
    EXPECT_EQ(gun->position(), start);
    // Then it keeps the offset it had from the pointer: no jump to the pointer, no lag.
    move(grab + Vec2{40, -30}, p);
    frames(1);
    EXPECT_NEAR(gun->position().x, start.x + 40, 0.01f);
    // Screen y grows downwards and world y upwards: moving the pointer by -30 raises the part by
    // 30. One pixel equals one world unit here.
    EXPECT_NEAR(gun->position().y, start.y + 30, 0.01f);
    // Adds the same offset of 20, 15 at which the part was grabbed, so the part's own centre
    // should end up on the target.
    const Vec2 at = target + Vec2{20, 15};
    move(at, p);
    frames(1);
    EXPECT_NEAR((screen_of(gun) - target).length(), 0, 0.1f);
    auto* group = gun->get_component<engine::CanvasGroup>();
    EXPECT_FLOAT_EQ(group->alpha, 0.6f);
    // While it is carried the part lets raycasts through; otherwise it would be hit itself, and
    // not the slot below it.
    EXPECT_FALSE(group->blocks_raycasts);
    EXPECT_TRUE(gun->get_component<engine::Canvas>()->enabled());
    // It is drawn above the details panel it is over.
    up(at, p);
    frames(2);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_TRUE(group->blocks_raycasts);
    // Let go over the panel, it glides home rather than jumping there.
    const float left = (gun->position() - start).length();
    // Two frames after the release the part must be on its way: more than 1 unit from home, but
    // nearer to it than the place where it was let go.
    EXPECT_GT(left, 1);
    EXPECT_LT(left, (target - screen_of(player_slot(2, 2))).length());
    frames(20);
    EXPECT_TRUE(on(gun, player_slot(2, 2)));
    // The canvas that lifts the part above the rest is switched off again once it is home, ready
    // for the round with the other pointer.
    EXPECT_FALSE(gun->get_component<engine::Canvas>()->enabled());
  }
}

// A part gliding home after a refused drop can be caught by the pointer: carried on from
// where it was found, or, let go at once, it goes on home and is not left between slots.
TEST_F(ShipEditor, APartCaughtGlidingHomeIsCarriedFromWhereItIsOrGoesOnHome) {
  open_editor();
  Object* gun = part("parts_player", "Player_A4^_2-2");
  const Vec2 gap = (screen_of(player_slot(0, 0)) + screen_of(player_slot(0, 1))) / 2;
  for (Pointer p : {Pointer::Finger, Pointer::Mouse}) {
    SCOPED_TRACE(p == Pointer::Finger ? "finger" : "mouse");
    // drag_to() leaves the pointer pressed, so the release comes as a separate step and the frames
    // after it can be counted. Three are few enough for the part to be still gliding.
    drag_to(gun, gap, p);
    up(gap, p);
    frames(3);
    ASSERT_TRUE(gun->get_component<DragDrop>()->gliding());
    const Vec2 caught = screen_of(gun);
    // Press and release at the same point make no drag, so no drop follows that could send the
    // part home; the glide has to go on by itself.
    down(caught, p);
    frames(1);
    up(caught, p);
    frames(20);
    EXPECT_TRUE(on(gun, player_slot(2, 2)));

    drag_to(gun, gap, p);
    up(gap, p);
    frames(3);
    const Vec2 found = gun->position();
    const Vec2 grab = screen_of(gun) + Vec2{5, 5};
    down(grab, p);
    frames(1);
    // The press stops the glide: a frame later the part is still where it was caught.
    EXPECT_EQ(gun->position(), found);
    move(grab + Vec2{30, 0}, p);
    frames(1);
    // Measured from the place where it was caught and not from its home slot, so a jump back to
    // the slot at the start of the drag would fail here.
    EXPECT_NEAR(gun->position().x, found.x + 30, 0.01f);
    EXPECT_NEAR(gun->position().y, found.y, 0.01f);
    const Vec2 free_cell = screen_of(player_slot(1, 2)) + Vec2{5, 5};
    move(free_cell, p);
    frames(1);
    up(free_cell, p);
    frames(20);
    EXPECT_EQ(gun->name(), "Player_A4^_1-2");
    EXPECT_TRUE(on(gun, player_slot(1, 2)));
    // Puts the gun back on 2-2, where the next round with the mouse expects to find it.
    drag_drop(gun, player_slot(2, 2), p);
    EXPECT_TRUE(on(gun, player_slot(2, 2)));
  }
}

// One ship has no base and the other has two. The codes o0 and O0 both count as a base, so the
// second ship is refused although they are written differently.
TEST_F(ShipEditor, TheSaveRefusesAShipWithoutExactlyOneBase) {
  for (const ShipGrid& grid : {ship({{1, 1, "A0^"}, {1, 2, "A1^"}}),
                               ship({{1, 1, "o0^"}, {1, 2, "O0^"}, {2, 2, "A1^"}})}) {
    GlobalVariables::PlayerShipParts = grid;
    open_editor();
    tap("BTN_save");
    EXPECT_EQ(error_line(), "The ship must have exactly one base");
    // Leaves time for a change of scene, so that still being in the editor means the save was
    // really refused.
    frames(2);
    EXPECT_EQ(scene_name(), "ShipEditor");
    EXPECT_EQ(GlobalVariables::PlayerShipParts, grid);
  }
}

TEST_F(ShipEditor, StorageBeyondTheShownSlotsIsKeptInOrderWithItsNewMarks) {
  std::vector<std::string> codes;
  // The letters repeat every five codes and the digit alternates: A0^, B1^, D0^, S1^, E0^, then
  // A1^. Neighbours always differ, so a wrong order would be noticed.
  for (int i = 0; i < 30; ++i)
    codes.push_back(std::string(1, "ABDSE"[i % 5]) + std::to_string(i % 2) + "^");
  GlobalVariables::storage = codes;
  // Positions in the storage list. Slots 0 to 24 are shown, so 3 and 4 are seen on opening while
  // 27 is not.
  GlobalVariables::user_new_parts_storage_location = {3, 4, 27};
  open_editor();
  ASSERT_EQ(names("parts_storage").size(), 25u);
  auto mark = [&](const std::string& name) {
    return part("parts_storage", name)
        ->find_child("New")
        ->get_component<engine::Image>()
        ->enabled();
  };
  EXPECT_TRUE(mark("Storage_" + codes[3] + "_3"));
  EXPECT_TRUE(mark("Storage_" + codes[4] + "_4"));
  EXPECT_FALSE(mark("Storage_" + codes[5] + "_5"));
  // Seen marks are cleared; the one of a part not shown waits.
  EXPECT_EQ(GlobalVariables::user_new_parts_storage_location, std::vector<int>{27});

  // Two parts go onto the ship; the save keeps all 28 stored codes in order.
  drag_drop(part("parts_storage", "Storage_" + codes[0] + "_0"), player_slot(0, 0));
  drag_drop(part("parts_storage", "Storage_" + codes[1] + "_1"), player_slot(0, 1));
  tap("BTN_save");
  std::vector<std::string> expected(codes.begin() + 2, codes.end());
  // The codes left in storage move up by two: the five that were never shown go from positions 25
  // to 29 to positions 23 to 27, and the mark on 27 becomes 25.
  EXPECT_EQ(GlobalVariables::storage, expected);
  // The waiting mark follows its part: the 23 shown ones come first.
  EXPECT_EQ(GlobalVariables::user_new_parts_storage_location, std::vector<int>{23 + 2});

  // Leaving without a save changes nothing: 28 codes, 25 shown, the mark still waits.
  open_editor();
  // After the save, position 25 is the first one beyond the shown slots, so opening the editor
  // again must not clear that mark.
  EXPECT_EQ(names("parts_storage").size(), 25u);
  tap("BTN_levels");
  EXPECT_EQ(GlobalVariables::storage, expected);
  EXPECT_EQ(GlobalVariables::user_new_parts_storage_location, std::vector<int>{25});
}

TEST_F(ShipEditor, NewMarksShowOnceAndStayOnTheirPartWhereverItGoes) {
  GlobalVariables::storage = {"D0^", "D1^", "B0^", "S0^", "A3^"};
  GlobalVariables::user_new_parts_storage_location = {3, 4};
  auto mark = [&](Object* o) {
    return o->find_child("New")->get_component<engine::Image>()->enabled();
  };
  open_editor();
  // The list is emptied on opening, but the marks stay visible on the part objects for this visit.
  // From here on a mark belongs to its object and no longer to a position.
  EXPECT_EQ(GlobalVariables::user_new_parts_storage_location, std::vector<int>{});
  EXPECT_FALSE(mark(part("parts_storage", "Storage_B0^_2")));
  EXPECT_TRUE(mark(part("parts_storage", "Storage_S0^_3")));
  drag_drop(part("parts_storage", "Storage_A3^_4"), player_slot(0, 0));
  EXPECT_TRUE(mark(part("parts_player", "Storage_A3^_0-0")));
  // A ship part stored on slot 10 joins the end of the storage order.
  drag_drop(part("parts_player", "Player_A4^_2-2"), storage_slot(10));
  EXPECT_TRUE(on(part("parts_storage", "Player_A4^_10"), storage_slot(10)));
  tap("BTN_save");
  // Storage is saved in slot order without gaps: slots 0 to 3 and then slot 10, so A4^ becomes
  // entry 4 and is shown on slot 4 next time.
  EXPECT_EQ(GlobalVariables::storage,
            (std::vector<std::string>{"D0^", "D1^", "B0^", "S0^", "A4^"}));
  open_editor();
  EXPECT_TRUE(on(part("parts_storage", "Storage_A4^_4"), storage_slot(4)));
  // No position was written back by the save, so even S0^, which never moved, is no longer marked
  // as new.
  for (Object* o : Main_ShipEditr_Script::live_parts(find("parts_storage")))
    EXPECT_FALSE(mark(o)) << o->name();
}

TEST_F(ShipEditor, RotateTurnsTheSelectedShapedDefenceAndRefusesOthers) {
  GlobalVariables::storage = {"S4^", "D0^"};
  open_editor();
  tap("BTN_rotate");
  EXPECT_EQ(error_line(), "Please select part to rotate");
  Object* shaped = part("parts_storage", "Storage_S4^_0");
  tap(shaped);
  // Four turns bring the part back to the start: ^ to > to V to < to ^. Each one renames the same
  // object, so the code that a save reads changes along with the angle.
  const std::pair<const char*, float> turns[] = {
      {"Storage_S4>_0", -90}, {"Storage_S4V_0", 180}, {"Storage_S4<_0", 90}, {"Storage_S4^_0", 0}};
  for (auto [name, angle] : turns) {
    tap("BTN_rotate");
    EXPECT_EQ(shaped->name(), name);
    EXPECT_FLOAT_EQ(shaped->rotation(), angle);
  }
  tap(part("parts_storage", "Storage_D0^_1"));
  tap("BTN_rotate");
  EXPECT_EQ(error_line(), "Only Shaped defence can be rotated");
  EXPECT_EQ(part("parts_storage", "Storage_D0^_1")->rotation(), 0);
  // A deleted selection is no selection.
  drag_drop(part("parts_storage", "Storage_D0^_1"), find("Delete_area"));
  // Clears the refusal about shaped defences first, so the text checked next can only come from
  // the second tap on Rotate.
  se().reset_error();
  tap("BTN_rotate");
  EXPECT_EQ(error_line(), "Please select part to rotate");
}

TEST_F(ShipEditor, UndoAndRedoStepThroughEveryChangeAndTheSaveWritesWhatIsShown) {
  GlobalVariables::storage = {"S1^"};
  open_editor();
  // The lists of names are kept after the steps and later compared with what undo and redo bring
  // back. They hold code, direction and place, so they cover moves, turns and deletes alike.
  const auto ship0 = names("parts_player");
  const auto storage0 = names("parts_storage");
  EXPECT_FALSE(component<engine::Button>("BTN_undo")->interactable());

  drag_drop(part("parts_player", "Player_A4^_2-2"), player_slot(1, 2));  // move
  const auto ship1 = names("parts_player");
  drag_drop(part("parts_player", "Player_A2^_3-1"), storage_slot(1));  // store
  const auto ship2 = names("parts_player");
  const auto storage2 = names("parts_storage");
  tap(part("parts_storage", "Storage_S1^_0"));
  tap("BTN_rotate");  // rotate
  const auto storage3 = names("parts_storage");
  drag_drop(part("parts_player", "Player_A2^_3-3"), find("Delete_area"));  // delete
  const auto ship4 = names("parts_player");
  // The base and one other part are left, which is why the next drop into storage is refused.
  EXPECT_EQ(ship4, (std::vector<std::string>{"Player_A4^_1-2", "Player_o0^_3-2"}));
  EXPECT_EQ(storage3, (std::vector<std::string>{"Storage_S1>_0", "Player_A2^_1"}));
  // A refused drop is no step.
  drag_drop(part("parts_player", "Player_A4^_1-2"), storage_slot(5));
  EXPECT_EQ(error_line(), "Base must have an extra part");

  // The four steps are taken back in reverse order: delete, rotate, store, move. Button and
  // shortcut are used in turn and must work on the same history. Had the refused drop been
  // recorded, this first undo would not bring back the deleted part.
  tap("BTN_undo");
  EXPECT_EQ(names("parts_player"), ship2);
  EXPECT_EQ(text("TXT_ship_power"), float_text_of({"A4^", "o0^", "A2^"}));
  engine::Input::shortcut('z');
  frames(1);
  EXPECT_EQ(names("parts_storage"), storage2);
  EXPECT_FLOAT_EQ(part("parts_storage", "Storage_S1^_0")->rotation(), 0);
  tap("BTN_undo");
  EXPECT_EQ(names("parts_player"), ship1);
  engine::Input::shortcut('z');
  frames(1);
  EXPECT_EQ(names("parts_player"), ship0);
  EXPECT_EQ(names("parts_storage"), storage0);
  EXPECT_FALSE(component<engine::Button>("BTN_undo")->interactable());
  // The names alone don't prove where a part is drawn, so each part is also compared with the slot
  // that the row and column at the end of its name stand for.
  for (Object* o : Main_ShipEditr_Script::live_parts(find("parts_player")))
    EXPECT_TRUE(on(o, player_slot(o->name()[o->name().size() - 3] - '0', o->name().back() - '0')))
        << o->name();

  engine::Input::shortcut('y');
  frames(1);
  // The shortcut redoes the move and the button the store. Rotate and delete stay undone, so S1^
  // still points up.
  tap("BTN_redo");
  EXPECT_EQ(names("parts_player"), ship2);
  EXPECT_EQ(names("parts_storage"), storage2);
  // Parts made again by an undo are parts like any other.
  drag_drop(part("parts_storage", "Player_A2^_1"), player_slot(0, 0));
  // A new change after an undo drops the steps that could still be redone, here the rotate and the
  // delete.
  EXPECT_FALSE(component<engine::Button>("BTN_redo")->interactable());
  tap("BTN_save");
  // One A2^ is back from storage at 0-0 and the other is at 3-3 because its delete was never
  // redone. The name prefixes of parts made by an undo make no difference to the save.
  EXPECT_EQ(GlobalVariables::PlayerShipParts,
            ship({{1, 2, "A4^"}, {3, 2, "o0^"}, {3, 3, "A2^"}, {0, 0, "A2^"}}));
  EXPECT_EQ(GlobalVariables::storage, std::vector<std::string>{"S1^"});
}

TEST_F(ShipEditor, PalettePartsNeverReachStorage) {
  // Makes the palette available in an editor that is not in builder mode, so palette parts can be
  // dragged towards the player's ship and storage.
  engine::Application::set_dev_run(true);
  open_editor(true);
  tap("BTN_palette");
  // The palette name has a bare code without a direction, and ends in the position in
  // builder_palette_codes(): A1 is at position 2.
  Object* gun = part("parts_builder", "Builder_A1_2");
  drag_drop(gun, storage_slot(0));
  EXPECT_TRUE(names("parts_storage").empty());
  EXPECT_TRUE(on(gun, builder_slot(2)));
  drag_drop(gun, find("Delete_area"));
  EXPECT_TRUE(on(gun, builder_slot(2)));
  // Onto the ship it is copied, pointing up.
  drag_drop(gun, player_slot(0, 0));
  EXPECT_TRUE(part("parts_player", "Builder_A1^_0-0")->compare_tag("player"));
  // The drop leaves the original in the palette, so the number of palette parts stays the same.
  EXPECT_EQ(names("parts_builder").size(), builder_palette_codes().size());
  tap("BTN_save");
  EXPECT_EQ(GlobalVariables::PlayerShipParts(0, 0), "A1^");
  EXPECT_TRUE(GlobalVariables::storage.empty());
}

// The editor as the first scene of a run (`--scene ShipEditor`): it shows the saved ship,
// and what its Save keeps reaches the file through the level select it leads to.
TEST_F(ShipEditor, OpenedFirstItShowsTheSavedShipAndItsSaveReachesTheFile) {
  // A player's ship and storage from an earlier run.
  GlobalVariables::PlayerShipParts(0, 4) = "B1>";
  GlobalVariables::storage = {"D1^", "S2^"};
  GlobalVariables::level_max = 9;
  // The file must be written before the globals are reset, since it is then the only place that
  // still holds this ship.
  ASSERT_TRUE(save_and_load().SaveFile());
  GlobalVariables::restore_initial_state();
  // Empties the log so that the "Load file" checked below must come from this opening of the
  // editor.
  Log::clear();
  new_runtime();

  open_editor();
  EXPECT_TRUE(Log::contains("Load file"));
  EXPECT_EQ(names("parts_player"),
            (std::vector<std::string>{"Player_B1>_0-4", "Player_A4^_2-2", "Player_A2^_3-1",
                                      "Player_o0^_3-2", "Player_A2^_3-3"}));
  EXPECT_EQ(names("parts_storage"), (std::vector<std::string>{"Storage_D1^_0", "Storage_S2^_1"}));
  // Five parts instead of the default four: B1> from the file has to be counted in the power as
  // well.
  EXPECT_EQ(text("TXT_ship_power"), float_text_of({"B1>", "A4^", "A2^", "o0^", "A2^"}));

  drag_drop(part("parts_storage", "Storage_D1^_0"), player_slot(0, 0));
  drag_drop(part("parts_player", "Player_A2^_3-3"), find("Delete_area"));
  tap("BTN_save");
  // The save in the editor fills the globals and leads to the level select; these frames let that
  // scene start, and the file is written on the way.
  frames(2);
  ASSERT_EQ(scene_name(), "Levels");
  const ShipGrid edited =
      ship({{0, 0, "D1^"}, {0, 4, "B1>"}, {2, 2, "A4^"}, {3, 1, "A2^"}, {3, 2, "o0^"}});
  EXPECT_EQ(GlobalVariables::PlayerShipParts, edited);
  EXPECT_EQ(GlobalVariables::level_max, 9);

  // The next run reads the edited ship back.
  GlobalVariables::restore_initial_state();
  // The globals are back at their initial values, so the edited ship, storage and level can only
  // come from the file.
  ASSERT_TRUE(save_and_load().LoadFile());
  EXPECT_EQ(GlobalVariables::PlayerShipParts, edited);
  EXPECT_EQ(GlobalVariables::storage, std::vector<std::string>{"S2^"});
  EXPECT_EQ(GlobalVariables::level_max, 9);
}

// Covers two ways in, from the level select itself and from the panel of a chosen level, and two
// ways out, the levels button and the back key. Nothing is saved here.
TEST_F(ShipEditor, TheLevelSelectOpensTheEditorAndEveryWayOutLeadsBack) {
  open("Levels");
  press("BTN_ship_editor");
  frames(1);
  EXPECT_EQ(scene_name(), "ShipEditor");
  frames(15);
  tap("BTN_levels");
  frames(1);
  EXPECT_EQ(scene_name(), "Levels");
  EXPECT_TRUE(Log::contains("load levels"));

  press("BTN_level_1");
  press("BTN_start_level_ship_editor");
  frames(1);
  EXPECT_EQ(scene_name(), "ShipEditor");
  engine::Input::press_back();
  frames(2);
  EXPECT_EQ(scene_name(), "Levels");
}

}  // namespace
}  // namespace game
