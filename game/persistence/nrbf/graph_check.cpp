/*
 * Checks that a finished object graph can be followed without meeting a gap or a loop. graph_fault
 * runs its tests in a fixed order and returns the first fault: the root must exist, every
 * reference must resolve, and then a depth-first walk looks for cycles. The order matters, because
 * has_cycle dereferences each lookup without a null test and relies on missing_target having
 * passed.
 */
#include "game/persistence/nrbf/graph_check.h"

#include <cstdint>
#include <map>
#include <variant>
#include <vector>

namespace game::nrbf {
namespace {

// Strings hold no references, so f is not called for them.
void for_each_ref(const Object& o, auto&& f) {
  if (const auto* c = std::get_if<ClassObject>(&o)) {
    for (const auto& m : c->members)
      if (m.value.kind == Value::Kind::Reference) f(m.value.reference);
  } else if (const auto* a = std::get_if<ArrayObject>(&o)) {
    for (const auto& e : a->elements)
      if (e.kind == Value::Kind::Reference) f(e.reference);
  }
}

std::optional<std::string> missing_target(const ObjectGraph& graph) {
  std::optional<std::string> fault;
  for (const auto& [object_id, object] : graph.objects) {
    (void)object_id;
    for_each_ref(object, [&](int32_t target) {
      if (!fault && !graph.find(target))
        fault = "reference to missing object " + std::to_string(target);
    });
  }
  return fault;
}

// Following references must never lead back: a depth-first walk with an explicit stack, so
// a long chain cannot exhaust the call stack.
bool has_cycle(const ObjectGraph& graph) {
  enum class Mark : uint8_t { New, Open, Done };
  std::map<int32_t, Mark> marks;
  for (const auto& [object_id, object] : graph.objects) {
    (void)object;
    marks[object_id] = Mark::New;
  }
  struct Frame {
    int32_t object_id;
    std::vector<int32_t> targets;
    size_t next = 0;
  };
  for (const auto& [start, object] : graph.objects) {
    (void)object;
    if (marks[start] != Mark::New) continue;
    std::vector<Frame> stack;
    auto open = [&](int32_t object_id) {
      marks[object_id] = Mark::Open;
      Frame f{object_id, {}, 0};
      for_each_ref(*graph.find(object_id), [&](int32_t t) { f.targets.push_back(t); });
      stack.push_back(std::move(f));
    };
    open(start);
    while (!stack.empty()) {
      Frame& top = stack.back();
      if (top.next == top.targets.size()) {
        marks[top.object_id] = Mark::Done;
        stack.pop_back();
        continue;
      }
      // The target is copied and next advanced before open() runs: its push_back may move the
      // frames and leave top dangling.
      int32_t target = top.targets[top.next++];
      Mark m = marks[target];
      // Open objects lie on the current path, so with 1 -> 2 -> 1 the walk finds 1 still Open. A
      // Done target is merely shared and is skipped.
      if (m == Mark::Open) return true;
      if (m == Mark::New) open(target);
    }
  }
  return false;
}

}  // namespace

std::optional<std::string> graph_fault(const ObjectGraph& graph) {
  if (!graph.find(graph.root_id)) return "root object missing";
  if (std::optional<std::string> fault = missing_target(graph)) return fault;
  if (has_cycle(graph)) return "objects refer to each other in a cycle";
  return std::nullopt;
}

}  // namespace game::nrbf
