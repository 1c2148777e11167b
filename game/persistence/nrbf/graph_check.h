#pragma once

#include <optional>
#include <string>

#include "game/persistence/nrbf/object_graph.h"

namespace game::nrbf {

// What is wrong with a graph read from a stream: a missing root, a reference to no object,
// or objects that refer to each other in a cycle. Absent for a sound graph.
std::optional<std::string> graph_fault(const ObjectGraph& graph);

}  // namespace game::nrbf
