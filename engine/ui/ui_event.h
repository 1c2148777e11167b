#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of actions added at run time (a button's click, a toggle's change). Listeners run
// in the order they were added; a listener may add or remove listeners while it runs.
template <typename... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  int add_listener(Listener listener) {
    listeners_.push_back({next_id_, std::move(listener)});
    return next_id_++;
  }
  void remove_listener(int id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }
  void remove_all_listeners() { listeners_.clear(); }
  int listener_count() const { return static_cast<int>(listeners_.size()); }

  void invoke(Args... args) const {
    auto copy = listeners_;
    for (auto& entry : copy)
      entry.listener(args...);
  }

 private:
  struct Entry {
    int id;
    Listener listener;
  };
  std::vector<Entry> listeners_;
  int next_id_ = 1;
};

}  // namespace engine
