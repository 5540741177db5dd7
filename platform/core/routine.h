#pragma once
// Routines: C++20 coroutines that the frame loop resumes in its routine phase.
//   Routine Countdown() { for (int i = 3; i > 0; --i) co_await WaitForSeconds(1); }
// Every wait lasts at least until the next frame's routine phase.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace engine {

class AsyncOperation;

namespace detail {
// What a suspended routine waits for. A kind and a few fields rather than a variant:
// a routine waits once a frame, and the frame loop reads the wait of every routine.
// A wait for an operation is a predicate that holds it.
enum class WaitKind : uint8_t { kFrame, kGameTime, kRealTime, kPredicate, kChild };
}  // namespace detail

class Routine {
 public:
  struct promise_type {
    detail::WaitKind wait = detail::WaitKind::kFrame;
    union {
      double until = 0.0;  // kGameTime, kRealTime
      uint64_t child;      // kChild: the child's id
    };
    std::function<bool()> ready;  // kPredicate; empty counts as ready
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
// The awaiters record what the routine waits for; the frame loop lets go of a predicate
// once its wait is over, so an awaiter only writes.
struct Awaiter {
  bool await_ready() const noexcept { return false; }
  void await_resume() const noexcept {}
};
struct FrameAwaiter : Awaiter {
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = WaitKind::kFrame; }
};
struct ClockAwaiter : Awaiter {
  WaitKind clock;  // kGameTime or kRealTime
  double until;
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = clock;
    h.promise().until = until;
  }
};
struct PredicateAwaiter : Awaiter {
  std::function<bool()> ready;
  void await_suspend(Routine::Handle h) noexcept {
    h.promise().wait = WaitKind::kPredicate;
    h.promise().ready = std::move(ready);
  }
};
}  // namespace detail

inline detail::FrameAwaiter NextFrame() { return {}; }
detail::ClockAwaiter WaitForSeconds(float seconds);          // scaled game time
detail::ClockAwaiter WaitForSecondsRealtime(float seconds);  // unscaled
detail::PredicateAwaiter WaitUntil(std::function<bool()> ready);
detail::PredicateAwaiter WaitWhile(std::function<bool()> busy);
detail::PredicateAwaiter WaitFor(std::shared_ptr<AsyncOperation> op);

}  // namespace engine
