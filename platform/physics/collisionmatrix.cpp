/*
 * Decides which layers and which collider pairs ignore each other. Layers use a symmetric table of
 * bit masks that starts with every pair colliding. Collider pairs sit in a set keyed with the
 * smaller id first, so either argument order finds the same entry.
 */
#include "platform/physics/collisionmatrix.h"

#include <algorithm>
#include <string>

#include "platform/core/log.h"

namespace engine {
namespace {
bool ValidLayer(int layer) { return layer >= 0 && layer < 32; }
std::pair<uint64_t, uint64_t> Key(uint64_t a, uint64_t b) { return {std::min(a, b), std::max(a, b)}; }
}  // namespace

CollisionMatrix::CollisionMatrix() { collides_.fill(0xFFFFFFFFu); }

void CollisionMatrix::IgnoreLayers(int a, int b, bool ignore) {
  if (!ValidLayer(a) || !ValidLayer(b)) {
    Debug::LogError("IgnoreLayerCollision: layer numbers must be between 0 and 31 (got " + std::to_string(a) + ", " +
                    std::to_string(b) + ")");
    return;
  }
  uint32_t bitA = 1u << a, bitB = 1u << b;
  if (ignore) {
    // Both rows change together, so LayersIgnored need read only one: ignoring 3 and 5 clears bit
    // 5 of row 3 and bit 3 of row 5.
    collides_[static_cast<size_t>(a)] &= ~bitB;
    collides_[static_cast<size_t>(b)] &= ~bitA;
  } else {
    collides_[static_cast<size_t>(a)] |= bitB;
    collides_[static_cast<size_t>(b)] |= bitA;
  }
}

bool CollisionMatrix::LayersIgnored(int a, int b) const {
  // A bad layer counts as not ignored, without an error line.
  if (!ValidLayer(a) || !ValidLayer(b)) return false;
  return (collides_[static_cast<size_t>(a)] & (1u << b)) == 0;
}

void CollisionMatrix::IgnorePair(uint64_t a, uint64_t b, bool ignore) {
  if (ignore)
    pairs_.insert(Key(a, b));
  else
    pairs_.erase(Key(a, b));
}

bool CollisionMatrix::PairIgnored(uint64_t a, uint64_t b) const {
  return !pairs_.empty() && pairs_.count(Key(a, b)) != 0;
}

void CollisionMatrix::Forget(uint64_t collider) {
  // The id may be either half of a key, so the whole set is walked.
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (it->first == collider || it->second == collider)
      it = pairs_.erase(it);
    else
      ++it;
  }
}

}  // namespace engine
