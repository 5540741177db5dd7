#include "platform/physics/paircache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <random>
#include <utility>
#include <vector>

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

// The pairs left once the hub's pairs are removed, as id pairs in the cache's order (the
// order the narrowphase and the solver visit them), with the proxies scattered over a
// wide block of memory as a heap scatters them: `layout` picks where each lies.
std::vector<std::pair<int, int>> PairsLeftAfterTheHubGoes(unsigned layout) {
  constexpr int kCount = 200;
  std::vector<btBroadphaseProxy> memory(kCount * 40);
  std::vector<size_t> slots(memory.size());
  std::iota(slots.begin(), slots.end(), size_t{0});
  std::shuffle(slots.begin(), slots.end(), std::mt19937(layout));
  auto proxy = [&](int id) -> btBroadphaseProxy& { return memory[slots[static_cast<size_t>(id)]]; };
  for (int id = 1; id <= kCount; ++id) {
    proxy(id).m_uniqueId = id;
    proxy(id).m_collisionFilterGroup = proxy(id).m_collisionFilterMask = -1;
  }
  IndexedPairCache cache;
  // The hub (id 1) pairs with everyone; the others pair with their next neighbour.
  for (int id = 2; id <= kCount; ++id) {
    cache.addOverlappingPair(&proxy(1), &proxy(id));
    if (id % 2 == 0 && id < kCount) cache.addOverlappingPair(&proxy(id), &proxy(id + 1));
  }
  cache.removeOverlappingPairsContainingProxy(&proxy(1), nullptr);
  std::vector<std::pair<int, int>> left;
  const btBroadphasePairArray& pairs = cache.getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) left.emplace_back(pairs[i].m_pProxy0->m_uniqueId, pairs[i].m_pProxy1->m_uniqueId);
  return left;
}

TEST(PairCacheOrder, RemovingAProxysPairsLeavesTheSameOrderWhereverTheProxiesLie) {
  const std::vector<std::pair<int, int>> first = PairsLeftAfterTheHubGoes(1);
  EXPECT_EQ(first.size(), 99u);
  for (unsigned layout : {2u, 3u, 4u}) EXPECT_EQ(PairsLeftAfterTheHubGoes(layout), first) << "layout " << layout;
}

}  // namespace
}  // namespace engine::test
