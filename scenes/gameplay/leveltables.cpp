/*
 * Keeps the per-level numbers in compile-time arrays and hands them out as one shared set of
 * vectors. The set is filled on the first call and the same object is returned from then on.
 */
#include "scenes/gameplay/leveltables.h"

#include <array>

#include "combat/levelcount.h"

namespace scenes {

namespace {

// Level n reads entry n - 1, so level 1 asks for 3 kills among 5 soldiers. Keep each target at or
// below the same entry in kEnemies.
constexpr std::array<int, kLevelCount> kTargets{3,  4,  5,  6,  6,  7,  8,  8,  9,  10, 10, 11, 12, 12, 13,
                                                14, 14, 15, 16, 16, 17, 18, 18, 19, 20, 20, 21, 22, 23, 25};
constexpr std::array<int, kLevelCount> kEnemies{5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 14, 15, 16, 17, 18,
                                                19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 35};
constexpr std::array<int, kLevelCount> kHealth{100, 100, 110, 110, 120, 120, 130, 130, 140, 140,
                                               150, 150, 160, 160, 170, 170, 180, 180, 190, 190,
                                               200, 200, 210, 210, 220, 220, 230, 230, 240, 250};
// The leading 0 shifts the list to match level numbers: level 1 pays 500, level 30 pays 6000.
constexpr std::array<int, kLevelCount + 1> kRewards{0,    500,  600,  700,  800,  900,  1000, 1100, 1200, 1300, 1400,
                                                    1500, 1600, 1700, 1800, 1900, 2000, 2200, 2400, 2600, 2800,
                                                    3000, 3200, 3400, 3600, 3800, 4000, 4500, 5000, 5500, 6000};

static_assert(kTargets.size() == kEnemies.size() && kTargets.size() == kHealth.size());
static_assert(kRewards.size() == kTargets.size() + 1);

}  // namespace

const LevelTables& AuthoredLevelTables() {
  static const LevelTables tables{
      .targets = {kTargets.begin(), kTargets.end()},
      .enemies = {kEnemies.begin(), kEnemies.end()},
      .health = {kHealth.begin(), kHealth.end()},
      .rewards = {kRewards.begin(), kRewards.end()},
  };
  return tables;
}

}  // namespace scenes
