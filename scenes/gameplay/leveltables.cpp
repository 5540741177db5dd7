#include "scenes/gameplay/leveltables.h"

#include <array>
#include <cmath>

#include "combat/levelcount.h"

namespace scenes {

namespace {

constexpr std::array<int, kLevelCount> kTargets{3,  4,  5,  6,  6,  7,  8,  8,  9,  10, 10, 11, 12, 12, 13,
                                                14, 14, 15, 16, 16, 17, 18, 18, 19, 20, 20, 21, 22, 23, 25};
constexpr std::array<int, kLevelCount> kEnemies{5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 14, 15, 16, 17, 18,
                                                19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 35};
constexpr std::array<int, kLevelCount> kHealth{100, 100, 110, 110, 120, 120, 130, 130, 140, 140,
                                               150, 150, 160, 160, 170, 170, 180, 180, 190, 190,
                                               200, 200, 210, 210, 220, 220, 230, 230, 240, 250};
constexpr std::array<int, kLevelCount + 1> kRewards{0,    500,  600,  700,  800,  900,  1000, 1100, 1200, 1300, 1400,
                                                    1500, 1600, 1700, 1800, 1900, 2000, 2200, 2400, 2600, 2800,
                                                    3000, 3200, 3400, 3600, 3800, 4000, 4500, 5000, 5500, 6000};

// The helicopter starts high over the ring of open streets between the town and the
// outer wall, a little further round for every level.
constexpr float kStartRadius = 130.0f;
constexpr float kStartHeight = 150.0f;

static_assert(kTargets.size() == kEnemies.size() && kTargets.size() == kHealth.size());
static_assert(kRewards.size() == kTargets.size() + 1);

std::vector<engine::Vector3> MakeStartPoints() {
  std::vector<engine::Vector3> points;
  for (int i = 0; i < kLevelCount; ++i) {
    const float angle = engine::Mathf::Deg2Rad * (17.0f + 360.0f * static_cast<float>(i) / kLevelCount);
    points.push_back({kStartRadius * std::cos(angle), kStartHeight, kStartRadius * std::sin(angle)});
  }
  return points;
}

}  // namespace

const LevelTables& AuthoredLevelTables() {
  static const LevelTables tables{
      .targets = {kTargets.begin(), kTargets.end()},
      .enemies = {kEnemies.begin(), kEnemies.end()},
      .health = {kHealth.begin(), kHealth.end()},
      .rewards = {kRewards.begin(), kRewards.end()},
      .startPoints = MakeStartPoints(),
  };
  return tables;
}

}  // namespace scenes
