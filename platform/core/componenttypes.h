#pragma once
// Component lookups by type: every class gets a small integer id on first use, and
// whether a component's class is (or derives from) a looked-up class is learned once
// per pair of classes, from a component itself, then read from a table.
#include <cstdint>
#include <vector>

namespace engine {

class Component;

class ComponentTypes {
 public:
  // The class's number, dense from 1: a row and a column of the answer table.
  template <class T>
  static uint32_t Id() {
    static const uint32_t id = Next();
    return id;
  }
  // A key known at link time, one per class: objects remember answers by it, so the
  // hot path reads no guarded static.
  template <class T>
  static const void* Key() {
    return &kKey<T>;
  }

  // Whether `c` (not null) is a T: its own class or a class derived from T.
  template <class T>
  static bool Is(const Component* c, uint32_t concrete);

 private:
  template <class T>
  static constexpr char kKey = 0;
  enum : uint8_t { kUnknown = 0, kYes = 1, kNo = 2 };
  static uint32_t Next();
  static uint8_t& Answer(uint32_t concrete, uint32_t looked);
};

template <class T>
bool ComponentTypes::Is(const Component* c, uint32_t concrete) {
  if (concrete == 0) return dynamic_cast<const T*>(c) != nullptr;
  uint8_t& answer = Answer(concrete, Id<T>());
  if (answer == kUnknown) answer = dynamic_cast<const T*>(c) ? kYes : kNo;
  return answer == kYes;
}

}  // namespace engine
