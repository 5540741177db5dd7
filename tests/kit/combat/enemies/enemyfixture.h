#pragma once
// The hero fixture with a flat navigation mesh under it and enemies made to order.
#include <string>
#include <vector>

#include "kit/combat/enemies/genericenemy.h"
#include "platform/navigation/navigationworld.h"
#include "platform/navigation/navmeshagent.h"
#include "tests/kit/combat/herofixture.h"
#include "tests/platform/navigation/navtestscene.h"

// Notes what the hooks were told.
class RecordingEnemy : public QVX::Armory::GenericEnemy {
 public:
  std::vector<bool> kills;  // the forced-gore flag of each kill
  int resurrections = 0;
  void KillExtended(QVX::Generic::GenericWeaponBase*, const engine::Vector3&, const engine::Vector3&, float,
                    bool forced) override {
    kills.push_back(forced);
  }
  void ResurrectExtended() override { ++resurrections; }
};

class EnemyTest : public HeroTest {
 protected:
  EnemyTest() {
    engine_.Service<engine::NavigationWorld>().Build(engine::navtest::OpenFloor(100.0f), engine::NavMeshSettings{});
  }

  RecordingEnemy* MakeEnemy(const engine::Vector3& at, bool withAgent = true) {
    RecordingEnemy* enemy = nullptr;
    engine_.BeginBuild();
    engine::GameObject* o = engine::GameObject::Create("Enemy");
    o->GetTransform().SetPosition(at);
    if (withAgent) o->AddComponent<engine::NavMeshAgent>();
    enemy = o->AddComponent<RecordingEnemy>();
    enemy->hudName = "ZOMBIE";
    engine_.EndBuild();
    return enemy;
  }
};
