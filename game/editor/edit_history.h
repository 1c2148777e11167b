#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <utility>

namespace game {

// Undo and redo over whole layouts: the history holds the layout shown now and those
// before and after it. A new layout drops what could be redone; one equal to the layout
// shown now is no step. The oldest steps go once `limit` are kept.
template <typename Layout>
class EditHistory {
 public:
  explicit EditHistory(size_t limit = 200) : limit_(limit < 1 ? 1 : limit) {}

  // Starts over from the layout shown now: nothing to undo or redo.
  void reset(Layout now) {
    states_.clear();
    states_.push_back(std::move(now));
    at_ = 0;
  }
  bool started() const { return !states_.empty(); }

  // The layout after a change; false when it equals the one shown (nothing changed).
  bool record(Layout now) {
    if (states_.empty()) {
      reset(std::move(now));
      return false;
    }
    if (states_[at_] == now) return false;
    states_.erase(states_.begin() + static_cast<std::ptrdiff_t>(at_) + 1, states_.end());
    states_.push_back(std::move(now));
    while (states_.size() > limit_ + 1)
      states_.pop_front();
    at_ = states_.size() - 1;
    return true;
  }

  bool can_undo() const { return at_ > 0; }
  bool can_redo() const { return at_ + 1 < states_.size(); }

  // The layout to show after one step back or forward; absent when there is none.
  std::optional<Layout> undo() {
    if (!can_undo()) return std::nullopt;
    return states_[--at_];
  }
  std::optional<Layout> redo() {
    if (!can_redo()) return std::nullopt;
    return states_[++at_];
  }

 private:
  size_t limit_;
  std::deque<Layout> states_;
  size_t at_ = 0;
};

}  // namespace game
