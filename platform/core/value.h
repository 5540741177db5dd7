#pragma once
// The argument of an operation called by name (messages, delayed calls, routines).
#include <any>
#include <string>
#include <type_traits>

namespace engine {

class Value {
 public:
  Value() = default;
  template <class T>
    requires(!std::is_same_v<std::decay_t<T>, Value>)
  Value(T&& v) : v_(std::forward<T>(v)) {}
  Value(const char* s) : v_(std::string(s)) {}

  bool Empty() const { return !v_.has_value(); }

  // Numbers convert between each other (a message sent with a double reaches a float
  // parameter); anything else must match exactly.
  template <class T>
  bool Get(T& out) const {
    using D = std::decay_t<T>;
    if (const D* p = std::any_cast<D>(&v_)) {
      out = *p;
      return true;
    }
    if constexpr (std::is_arithmetic_v<D>) {
      if (auto* p = std::any_cast<float>(&v_)) return Set(out, *p);
      if (auto* p = std::any_cast<double>(&v_)) return Set(out, *p);
      if (auto* p = std::any_cast<int>(&v_)) return Set(out, *p);
      if (auto* p = std::any_cast<long>(&v_)) return Set(out, *p);
      if (auto* p = std::any_cast<long long>(&v_)) return Set(out, *p);
      if (auto* p = std::any_cast<unsigned>(&v_)) return Set(out, *p);
      if (auto* p = std::any_cast<bool>(&v_)) return Set(out, *p);
    }
    return false;
  }

 private:
  template <class T, class S>
  static bool Set(T& out, S v) {
    out = static_cast<T>(v);
    return true;
  }
  std::any v_;
};

}  // namespace engine
