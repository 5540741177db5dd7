#pragma once
// The service's members of one kind, in the order they joined. Each member keeps its
// place in the list, so it leaves in constant time: its place is emptied, and the list
// closes up (in order) once half of it is empty. A city's thousands of colliders then
// leave without a scan of the list each.
#include <cstddef>
#include <vector>

namespace engine {

template <class T>
class MemberList {
 public:
  // `place` names the member's own field that holds its index (-1 while out).
  explicit MemberList(int T::* place) : place_(place) {}

  void Add(T& m) {
    m.*place_ = static_cast<int>(items_.size());
    items_.push_back(&m);
  }
  // Not while a ForEach runs.
  void Remove(T& m) {
    const int i = m.*place_;
    if (i < 0 || static_cast<size_t>(i) >= items_.size() || items_[static_cast<size_t>(i)] != &m) return;
    items_[static_cast<size_t>(i)] = nullptr;
    m.*place_ = -1;
    if (++holes_ * 2 > items_.size()) Compact();
  }
  // The member that joined last, or null.
  T* Last() {
    while (!items_.empty() && !items_.back()) {
      items_.pop_back();
      --holes_;
    }
    return items_.empty() ? nullptr : items_.back();
  }
  // In the order they joined; `f` must not add or remove members.
  template <class F>
  void ForEach(F&& f) const {
    for (T* m : items_)
      if (m) f(*m);
  }

 private:
  void Compact() {
    size_t kept = 0;
    for (T* m : items_)
      if (m) {
        m->*place_ = static_cast<int>(kept);
        items_[kept++] = m;
      }
    items_.resize(kept);
    holes_ = 0;
  }

  int T::* place_;
  std::vector<T*> items_;
  size_t holes_ = 0;
};

}  // namespace engine
