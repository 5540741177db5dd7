#pragma once
// Handles: stored references that read as absent once their target is destroyed.
// Every published static and every reference a component keeps is one of these.
#include <memory>

namespace engine {

namespace detail {
struct Life {
  bool alive = true;
};
}  // namespace detail

// Base of everything a handle can point at.
class Lived {
 public:
  Lived() : life_(std::make_shared<detail::Life>()) {}
  Lived(const Lived&) = delete;
  Lived& operator=(const Lived&) = delete;
  virtual ~Lived() { life_->alive = false; }
  const std::shared_ptr<detail::Life>& LifeToken() const { return life_; }
  bool IsAlive() const { return life_->alive; }

 protected:
  void MarkDead() { life_->alive = false; }

 private:
  std::shared_ptr<detail::Life> life_;
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* p) { Reset(p); }
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Handle(const Handle<U>& other) {
    Reset(other.Get());
  }

  void Reset(T* p = nullptr) {
    ptr_ = p;
    life_ = p ? p->LifeToken() : nullptr;
  }
  T* Get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Handle& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<detail::Life> life_;
};

}  // namespace engine
