/*
 * Builds small object trees in a scene and checks what objects derive from their place in them:
 * child order, inherited active and destruction state, world transforms, change stamps, component
 * searches and anchored rectangles. Most tests change an ancestor and then question a descendant,
 * since an answer kept from before the change would show up there. Each test gets its own runtime
 * and scene from the fixture, so names and trees do not carry over from one test to the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "tests/support/error_lines.h"

namespace {

using engine::ComponentOf;
using engine::Object;
using engine::Runtime;
using engine::Scene;
using engine::Vec2;

// The tolerance applies to each axis on its own, not to the distance between the points.
void expect_near(Vec2 a, Vec2 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
}

// The id tells which of several components a search returned.
class Marker : public ComponentOf<Marker> {
 public:
  explicit Marker(int id_ = 0) : id(id_) {}
  int id;
};

// Members are initialised in the order they are declared, so rt has to stay above s, which refers
// to a scene the runtime owns.
class ObjectTest : public ::testing::Test {
 protected:
  Runtime rt;
  Scene& s = rt.current_scene();
};

TEST_F(ObjectTest, ChildrenKeepTheirOrderAndTheFirstNameMatchWins) {
  Object* ship = s.create_object("ship");
  Object* a = s.create_object("part", ship);
  Object* b = s.create_object("part", ship);
  Object* deep = s.create_object("deep", a);
  Object* bar = s.create_object("HealthBar", deep);
  EXPECT_EQ(ship->child_count(), 2);
  EXPECT_EQ(ship->child(0), a);
  EXPECT_EQ(ship->child(1), b);
  // An index one past the last child gives null rather than an error.
  EXPECT_EQ(ship->child(2), nullptr);
  EXPECT_EQ(ship->find_child("part"), a);
  EXPECT_EQ(ship->find_child("deep"), nullptr);  // not a direct child
  EXPECT_EQ(ship->find_descendant("HealthBar"), bar);
  EXPECT_EQ(s.find("HealthBar"), bar);
  EXPECT_EQ(ship->parent(), nullptr);
  EXPECT_EQ(a->parent(), ship);
  // With b moved to the front, the same name now finds b: the lookup follows sibling order, not
  // the order of creation.
  b->set_sibling_index(0);
  EXPECT_EQ(ship->find_child("part"), b);
}

TEST_F(ObjectTest, ActiveInHierarchyFollowsEveryParent) {
  Object* group = s.create_object("group");
  Object* tmpl = s.create_object("tmpl", group);
  EXPECT_TRUE(tmpl->active_in_hierarchy());
  group->set_active(false);
  // Switching off a parent leaves the child's own flag alone; only the combined answer changes.
  EXPECT_TRUE(tmpl->active_self());
  EXPECT_FALSE(tmpl->active_in_hierarchy());
  // At the top level only its own flag counts, so leaving the inactive group makes it active
  // again.
  tmpl->set_parent(nullptr);
  EXPECT_TRUE(tmpl->active_in_hierarchy());
  // Asked again after each change: the answers are kept between changes.
  Object* deep = s.create_object("deep", tmpl);
  EXPECT_TRUE(deep->active_in_hierarchy());
  tmpl->set_parent(group);
  EXPECT_FALSE(deep->active_in_hierarchy());
  group->set_active(true);
  EXPECT_TRUE(deep->active_in_hierarchy());
  tmpl->set_active(false);
  EXPECT_FALSE(deep->active_in_hierarchy());
  // Being inactive passes downwards only, so the parent of the switched-off object is unaffected.
  EXPECT_TRUE(group->active_in_hierarchy());
}

// Answers are kept until something at or above an object changes; changes made one after
// another without asking in between (the middle out of date when the top changes) still
// reach everything below, and the object's state stamp moves on with each.
TEST_F(ObjectTest, ActiveAndGoingAnswersFollowChangesAboveThem) {
  Object* group = s.create_object("group");
  Object* mid = s.create_object("mid", group);
  Object* leaf = s.create_object("leaf", mid);
  Object* other = s.create_object("other", group);
  EXPECT_TRUE(leaf->active_in_hierarchy());
  EXPECT_TRUE(other->active_in_hierarchy());
  uint64_t stamp = leaf->state_stamp();
  // Takes the new stamp on every call, so each call reports just the changes since the one before
  // it.
  auto moved_on = [&] {
    const bool moved = leaf->state_stamp() != stamp;
    stamp = leaf->state_stamp();
    return moved;
  };
  EXPECT_FALSE(moved_on());
  mid->set_active(false);
  EXPECT_TRUE(moved_on());
  group->set_active(false);  // mid and leaf not asked since their last change
  // Mid is on again under a group that is off, so everything below still has to answer inactive.
  mid->set_active(true);
  EXPECT_FALSE(leaf->active_in_hierarchy());
  EXPECT_FALSE(other->active_in_hierarchy());
  EXPECT_TRUE(moved_on());
  group->set_active(true);
  EXPECT_TRUE(moved_on());
  EXPECT_TRUE(leaf->active_in_hierarchy());
  EXPECT_TRUE(other->active_in_hierarchy());
  // A change to a sibling of mid must not move the leaf's stamp, or whatever relies on the stamp
  // would be refreshed for nothing.
  other->set_active(false);  // beside it, not above it
  EXPECT_FALSE(moved_on());
  EXPECT_TRUE(leaf->active_in_hierarchy());
  // Under other, which was switched off above, the leaf turns inactive without its own flag being
  // touched.
  leaf->set_parent(other);
  EXPECT_TRUE(moved_on());
  EXPECT_FALSE(leaf->active_in_hierarchy());
  leaf->set_parent(mid);
  EXPECT_FALSE(leaf->destroy_requested());
  s.destroy(group);
  EXPECT_TRUE(moved_on());
  EXPECT_TRUE(leaf->destroy_requested());
  // A requested destruction reaches the descendants at once but does not make them inactive; the
  // two answers are separate.
  EXPECT_TRUE(leaf->active_in_hierarchy());
}

TEST_F(ObjectTest, WorldTransformGoesThroughTheParents) {
  Object* ship = s.create_object("ship");
  ship->set_position({100, 200});
  ship->set_rotation(90);
  ship->set_local_scale({2, 2});
  Object* part = s.create_object("part", ship);
  part->set_local_position({10, 0});
  part->set_local_rotation(-90);
  // (10, 0) doubled is (20, 0), turned by 90 degrees is (0, 20), and added to (100, 200) gives
  // (100, 220). Scale comes first, then rotation, then position.
  expect_near(part->position(), {100, 220});
  // The parent's 90 and the local -90 cancel out.
  EXPECT_NEAR(part->rotation(), 0, 1e-4f);
  expect_near(part->lossy_scale(), {2, 2});
  // Positive angles turn counter-clockwise: up, (0, 1), turned by 90 degrees points along (-1, 0).
  expect_near(ship->up(), {-1, 0});
  expect_near(ship->inverse_transform_point(part->position()), {10, 0});
  // Setting the world position has to solve for the local one through the parent's rotation and
  // scale.
  part->set_position({0, 0});
  expect_near(part->position(), {0, 0});
  expect_near(part->local_position(), {-100, 50});  // (-100,-200) turned back by 90, halved
}

// What a cache of poses (the physics') reads: whether a change after a moment reached an
// object, through the whole way up or only up to (not including) a given ancestor, and
// whether its world scale may have changed.
TEST_F(ObjectTest, ChangeStampsTellWhatReachedAnObject) {
  struct Case {
    const char* change;
    bool moved, moved_below_mid, scaled;
  };
  // Re-parenting mid counts as a scale change although that case sets no scale, because a new
  // parent may bring another one. It does not count as movement below mid, since mid itself is the
  // excluded ancestor.
  const Case cases[] = {
      {"top moved", true, false, false},      {"top scaled", true, false, true},
      {"leaf turned", true, true, false},     {"leaf scaled", true, true, true},
      {"mid re-parented", true, false, true}, {"beside scaled", false, false, false},
      {"nothing", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    Object* top = s.create_object("top");
    Object* mid = s.create_object("mid", top);
    Object* leaf = s.create_object("leaf", mid);
    Object* beside = s.create_object("beside", top);
    Object* other = s.create_object("other");
    // Read after the tree is built, so that creating and parenting the objects does not count as a
    // change; the "nothing" case depends on this.
    const uint64_t stamp = Object::transform_clock();
    const std::string change = c.change;
    if (change == "top moved") top->set_local_position({5, 0});
    if (change == "top scaled") top->set_local_scale({2, 2});
    if (change == "leaf turned") leaf->rotate(10);
    if (change == "leaf scaled") leaf->set_local_scale({3, 1});
    // With false the local place is kept, so the world place may jump, and the leaf below has to
    // notice.
    if (change == "mid re-parented") mid->set_parent(other, false);
    if (change == "beside scaled") beside->set_local_scale({2, 2});
    EXPECT_EQ(leaf->moved_since(stamp, nullptr), c.moved);
    EXPECT_EQ(leaf->moved_since(stamp, mid), c.moved_below_mid);
    EXPECT_EQ(leaf->scaled_since(stamp), c.scaled);
    s.destroy(top);
    s.destroy(other);
  }
}

TEST_F(ObjectTest, ReparentingKeepsTheWorldPlaceOrTheLocalOne) {
  Object* enemy = s.create_object("enemy");
  enemy->set_position({0, 500});
  enemy->set_rotation(180);
  Object* shot = s.create_object("shot", enemy);
  // The enemy is turned by 180, so the local (0, 50) points down: 500 - 50 puts the shot at (0,
  // 450) in the world.
  shot->set_local_position({0, 50});
  Object* fires = s.create_object("Fires_group");
  fires->set_position({-30, 10});
  // Without a second argument the world place and rotation are kept and the local ones worked out
  // anew.
  shot->set_parent(fires);
  expect_near(shot->position(), {0, 450});
  EXPECT_NEAR(shot->rotation(), 180, 1e-4f);
  EXPECT_EQ(fires->find_child("shot"), shot);
  EXPECT_EQ(enemy->child_count(), 0);
  shot->set_parent(enemy, false);
  // Under the unturned group at (-30, 10), the world place (0, 450) had become the local (30,
  // 440). Passing false carries those local numbers over to the enemy unchanged.
  expect_near(shot->local_position(), {30, 440});
}

TEST_F(ObjectTest, ReparentingUnderItsOwnChildIsRefused) {
  engine::Log::set_quiet(true);
  test_support::expect_error("Cannot put a under its own child b");
  test_support::expect_error("Cannot put a under its own child a");
  Object* a = s.create_object("a");
  Object* b = s.create_object("b", a);
  // Setting the parent it already has is accepted and must not list the child twice, hence the
  // child count of 1 below.
  b->set_parent(a);
  a->set_parent(b);
  // An object counts as being under itself, so this is refused with the same message, naming a
  // twice.
  a->set_parent(a);
  engine::Log::set_quiet(false);
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(b->parent(), a);
  EXPECT_EQ(a->child_count(), 1);
}

TEST_F(ObjectTest, ComponentLookupIsTypedAndSearchesSelfThenDepthFirst) {
  Object* root = s.create_object("root");
  Object* first = s.create_object("first", root);
  Object* inner = s.create_object("inner", first);
  Object* second = s.create_object("second", root);
  // Added to second before inner, so the order expected below can only come from walking the tree,
  // not from the order of adding.
  second->add_component<Marker>(2);
  inner->add_component<Marker>(1);
  EXPECT_EQ(root->get_component<Marker>(), nullptr);
  EXPECT_EQ(root->get_component_in_children<Marker>()->id, 1);
  auto all = root->get_components_in_children<Marker>();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]->id, 1);
  EXPECT_EQ(all[1]->id, 2);
  root->add_component<Marker>(0);
  // Once the root has a Marker of its own, it wins over those of its children.
  EXPECT_EQ(root->get_component_in_children<Marker>()->id, 0);
  first->set_active(false);
  // With false, inactive objects are left out; inner drops out because its parent is off, though
  // its own flag is still on.
  EXPECT_EQ(root->get_components_in_children<Marker>(false).size(), 2u);  // root and second
  EXPECT_EQ(inner->get_component_in_parent<Marker>()->id, 1);             // self first
  // First has no Marker itself, so the search climbs to the root.
  EXPECT_EQ(first->get_component_in_parent<Marker>()->id, 0);
  EXPECT_EQ(second->get_component_in_parent<Marker>()->id, 2);
}

TEST_F(ObjectTest, InterfaceObjectsArePlacedByAnchorsWithinTheParentRectangle) {
  Object* canvas = s.create_ui_object("canvas");
  canvas->rect()->size = {1080, 1920};
  Object* bar = s.create_ui_object("bar", canvas);
  auto* r = bar->rect();
  // Top edge, full width, 100 high, hanging from the top.
  r->anchor_min = {0, 1};
  r->anchor_max = {1, 1};
  r->pivot = {0.5f, 1};
  r->size = {0, 100};
  r->anchored_position = {0, -20};
  // Where the anchors are apart, size is added to the distance between them: 1080 + 0 across.
  // Where they coincide, size is the whole extent: 0 + 100 down.
  EXPECT_FLOAT_EQ(r->width(), 1080);
  EXPECT_FLOAT_EQ(r->height(), 100);
  // The canvas reaches from -960 to 960 around its origin, so its top edge less 20 is 940.
  expect_near(bar->local_position(), {0, 940});
  engine::Rect w = r->world_rect();
  // The pivot lies on the top edge, so the rectangle hangs from 940 down to 840, and y is its
  // lower edge.
  EXPECT_NEAR(w.y, 840, 1e-3f);
  EXPECT_NEAR(w.y + w.h, 940, 1e-3f);
  // A fixed-size box in the lower-left corner.
  Object* box = s.create_ui_object("box", canvas);
  box->rect()->anchor_min = box->rect()->anchor_max = {0, 0};
  box->rect()->pivot = {0, 0};
  box->rect()->size = {200, 50};
  // Anchor and pivot are both the lower-left corner, so the box sits at half the canvas size to
  // the left and down: -1080 / 2 and -1920 / 2.
  expect_near(box->position(), {-540, -960});
  box->set_position({0, 0});
  // A world position is turned back into a distance from the anchor: 0 - (-540) = 540 and 0 -
  // (-960) = 960.
  expect_near(box->rect()->anchored_position, {540, 960});
  box->rect()->set_size(300, 60);
  EXPECT_FLOAT_EQ(box->rect()->width(), 300);
  // Under a parent without a rectangle the anchored position is the local position.
  Object* plain = s.create_object("plain");
  Object* label = s.create_ui_object("label", plain);
  label->rect()->anchored_position = {5, 6};
  expect_near(label->local_position(), {5, 6});
}

}  // namespace
