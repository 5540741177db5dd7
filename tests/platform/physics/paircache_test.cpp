#include "platform/physics/paircache.h"

#include <gtest/gtest.h>

#include <array>

namespace engine::test {
namespace {

// Removes every pair that holds the given proxy, as the broadphase's callbacks do.
struct DropPairsOf : btOverlapCallback {
  const btBroadphaseProxy* proxy;
  explicit DropPairsOf(const btBroadphaseProxy* p) : proxy(p) {}
  bool processOverlap(btBroadphasePair& pair) override { return pair.m_pProxy0 == proxy || pair.m_pProxy1 == proxy; }
};

class PairCacheTest : public ::testing::Test {
 protected:
  PairCacheTest() {
    for (size_t i = 0; i < p.size(); ++i) {
      p[i].m_uniqueId = static_cast<int>(i) + 1;
      p[i].m_collisionFilterGroup = p[i].m_collisionFilterMask = -1;
    }
    for (auto [a, b] : {std::pair{0, 1}, {0, 2}, {2, 1}, {3, 4}, {1, 0}}) cache.addOverlappingPair(&p[a], &p[b]);
  }
  std::array<btBroadphaseProxy, 5> p{};
  IndexedPairCache cache;
};

TEST_F(PairCacheTest, EachProxyKnowsItsPartnersThroughAddsAndRemovals) {
  EXPECT_EQ(cache.getNumOverlappingPairs(), 4);  // the repeated pair is one pair
  EXPECT_EQ(cache.PartnerCount(&p[0]), 2);
  EXPECT_EQ(cache.PartnerCount(&p[1]), 2);

  cache.removeOverlappingPairsContainingProxy(&p[0], nullptr);
  EXPECT_EQ(cache.getNumOverlappingPairs(), 2);
  EXPECT_EQ(cache.findPair(&p[0], &p[1]), nullptr);
  EXPECT_NE(cache.findPair(&p[1], &p[2]), nullptr);
  EXPECT_EQ(cache.PartnerCount(&p[0]), 0);
  EXPECT_EQ(cache.PartnerCount(&p[1]), 1);

  // Removals made through a callback keep the index too.
  DropPairsOf drop(&p[4]);
  cache.processAllOverlappingPairs(&drop, nullptr);
  EXPECT_EQ(cache.getNumOverlappingPairs(), 1);
  EXPECT_EQ(cache.PartnerCount(&p[3]), 0);

  cache.removeOverlappingPair(&p[2], &p[1], nullptr);
  EXPECT_EQ(cache.getNumOverlappingPairs(), 0);
  EXPECT_EQ(cache.PartnerCount(&p[1]), 0);
  EXPECT_EQ(cache.PartnerCount(&p[2]), 0);
}

}  // namespace
}  // namespace engine::test
