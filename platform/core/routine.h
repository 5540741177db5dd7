#pragma once
// Routines: C++20 coroutines that the frame loop resumes in its routine phase.
//   Routine Countdown() { for (int i = 3; i > 0; --i) co_await WaitForSeconds(1); }
// Every wait lasts at least until the next frame's routine phase.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <variant>

namespace engine {

class AsyncOperation;

namespace detail {
struct WaitFrame {};
struct WaitGameTime { double until; };
struct WaitRealTime { double until; };
struct WaitPredicate { std::function<bool()> ready; };
struct WaitOperation { std::shared_ptr<AsyncOperation> op; };
struct WaitChild { uint64_t id; };
using Wait = std::variant<WaitFrame, WaitGameTime, WaitRealTime, WaitPredicate, WaitOperation, WaitChild>;
}  // namespace detail

class Routine {
 public:
  struct promise_type {
    detail::Wait wait = detail::WaitFrame{};
    uint64_t waitFrame = 0;  // frame count when it suspended
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Destroy();
      h_ = o.h_;
      o.h_ = nullptr;
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Destroy(); }

  bool Valid() const { return static_cast<bool>(h_); }
  Handle Release() {
    Handle h = h_;
    h_ = nullptr;
    return h;
  }

  // `co_await Other()` inside a routine runs Other as a child and waits for it to end.
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<promise_type> parent);
  void await_resume() const noexcept {}

 private:
  void Destroy() {
    if (h_) h_.destroy();
    h_ = nullptr;
  }
  Handle h_;
};

// Identifies a started routine; 0 is none.
using RoutineId = uint64_t;

namespace detail {
// Common awaiter: records what the routine waits for.
struct WaitAwaiter {
  Wait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h);
  void await_resume() const noexcept {}
};
}  // namespace detail

detail::WaitAwaiter NextFrame();
detail::WaitAwaiter WaitForSeconds(float seconds);          // scaled game time
detail::WaitAwaiter WaitForSecondsRealtime(float seconds);  // unscaled
detail::WaitAwaiter WaitUntil(std::function<bool()> ready);
detail::WaitAwaiter WaitWhile(std::function<bool()> busy);
detail::WaitAwaiter WaitFor(std::shared_ptr<AsyncOperation> op);

}  // namespace engine
