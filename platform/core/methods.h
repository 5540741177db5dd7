/*
 * Maps names to type-erased callables, so that code holding only a base Component and a Value can
 * run a method of the concrete class. The method's return type decides where it goes: void methods
 * become plain calls, and those returning Routine become starters in a separate map. A table is
 * filled once per component type on first use and is constant afterwards.
 */
#pragma once
// Operations callable by name (delayed calls, messages, routines by name). Each
// component class registers its table once:
//   static void RegisterMethods(engine::MethodTable& t) {
//     Base::RegisterMethods(t);
//     t.Add("Upgradeup", &Upgradepage::Upgradeup);
//   }
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/routine.h"
#include "platform/core/value.h"

namespace engine {

class Component;

class MethodTable {
 public:
  using Call = std::function<void(Component&, const Value&)>;
  using Start = std::function<Routine(Component&, const Value&)>;

  template <class C>
  void Add(std::string name, void (C::*fn)()) {
    // The cast is unchecked, so the component passed in must really be a C. Adding a name again
    // replaces the earlier entry, which lets a class override its base's when the base registers
    // first.
    calls_[std::move(name)] = [fn](Component& c, const Value&) { (static_cast<C&>(c).*fn)(); };
  }
  template <class C, class A>
  void Add(std::string name, void (C::*fn)(A)) {
    std::string n = name;
    calls_[std::move(name)] = [fn, n](Component& c, const Value& v) {
      std::decay_t<A> a{};
      // An empty value passes a default A, such as 0 for an int. A value of the wrong kind is
      // reported, but the method still runs.
      if (!v.Empty() && !v.Get(a)) ReportBadArgument(n);
      (static_cast<C&>(c).*fn)(a);
    };
  }
  template <class C>
  void Add(std::string name, Routine (C::*fn)()) {
    starts_[std::move(name)] = [fn](Component& c, const Value&) { return (static_cast<C&>(c).*fn)(); };
  }
  template <class C, class A>
  void Add(std::string name, Routine (C::*fn)(A)) {
    std::string n = name;
    starts_[std::move(name)] = [fn, n](Component& c, const Value& v) {
      std::decay_t<A> a{};
      if (!v.Empty() && !v.Get(a)) ReportBadArgument(n);
      return (static_cast<C&>(c).*fn)(a);
    };
  }

  // A call without an operation of its own, for families of alike calls.
  template <class C, class F>
    requires std::is_invocable_v<F, C&>
  void AddCall(std::string name, F fn) {
    calls_[std::move(name)] = [fn](Component& c, const Value&) { fn(static_cast<C&>(c)); };
  }

  const Call* FindCall(std::string_view name) const;
  const Start* FindRoutine(std::string_view name) const;

 private:
  static void ReportBadArgument(const std::string& name);
  std::unordered_map<std::string, Call> calls_;
  std::unordered_map<std::string, Start> starts_;
};

template <class T>
const MethodTable& MethodTableOf() {
  static const MethodTable table = [] {
    MethodTable t;
    // A type without RegisterMethods gets an empty table; one that merely inherits it gets the
    // base's entries.
    if constexpr (requires(MethodTable& m) { T::RegisterMethods(m); }) T::RegisterMethods(t);
    return t;
  }();
  return table;
}

}  // namespace engine
