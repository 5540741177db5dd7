#pragma once
// Which layers collide with which, and the collider pairs told to ignore each other.
#include <array>
#include <cstdint>
#include <set>
#include <utility>

namespace engine {

class CollisionMatrix {
 public:
  CollisionMatrix();

  // Layers outside 0..31 are refused with an error line.
  void IgnoreLayers(int a, int b, bool ignore);
  bool LayersIgnored(int a, int b) const;

  void IgnorePair(uint64_t a, uint64_t b, bool ignore);
  bool PairIgnored(uint64_t a, uint64_t b) const;
  void Forget(uint64_t collider);

 private:
  std::array<uint32_t, 32> collides_;  // bit b of collides_[a]: layers a and b collide
  std::set<std::pair<uint64_t, uint64_t>> pairs_;
};

}  // namespace engine
