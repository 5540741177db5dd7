#pragma once
// Listeners of a widget event (a click, a changed value). Invoke calls a copy of the
// list, so a listener may add or remove listeners, itself included, while it runs.
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  // Returns an id for RemoveListener.
  int AddListener(Listener fn) {
    int id = nextId_++;
    listeners_.push_back({id, std::move(fn)});
    return id;
  }
  bool RemoveListener(int id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
      if (it->id != id) continue;
      listeners_.erase(it);
      return true;
    }
    return false;
  }
  void RemoveAllListeners() { listeners_.clear(); }
  int ListenerCount() const { return static_cast<int>(listeners_.size()); }

  void Invoke(Args... args) const {
    std::vector<Entry> now = listeners_;
    for (const Entry& e : now)
      if (e.fn) e.fn(args...);
  }

 private:
  struct Entry {
    int id;
    Listener fn;
  };
  std::vector<Entry> listeners_;
  int nextId_ = 1;
};

}  // namespace engine
