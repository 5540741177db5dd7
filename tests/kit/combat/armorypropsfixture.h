/*
 * Makes props and enemies at a given point and gives tests two ways to see what an explosion did:
 * the hits an enemy recorded and the number of template copies made. Each maker completes its
 * object, fields included, between BeginBuild and EndBuild and returns the component under test.
 * Mines and barrels share the fixture's one sound clip by address, so they must not outlive the
 * fixture.
 */
#pragma once
// The hero fixture with the things the armory leaves in a level: mines, oil barrels,
// enemies that record their hits, and templates that count what they make.
#include <map>
#include <string>
#include <vector>

#include "herofixture.h"
#include "kit/combat/explosives/mine.h"
#include "kit/combat/explosives/oilbarrel.h"
#include "kit/foundations/genericenemybase.h"
#include "platform/physics/boxcollider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/meshrenderer.h"

// An enemy that keeps every hit it takes.
class RecordingEnemy : public QVX::Generic::GenericEnemyBase {
 public:
  struct Hit {
    // Borrowed from the caller; a weapon may be gone by the time a test reads the hit.
    QVX::Generic::GenericWeaponBase* weapon;
    engine::Vector3 point;
    float strikeSpeed, damage;
  };
  std::vector<Hit> hits;
  // The base's version is not called, so a hit is noted here with its raw damage and goes no
  // further.
  void GetShootedExtended(QVX::Generic::GenericWeaponBase* weapon, const engine::Vector3& /*o*/,
                          const engine::Vector3& p, float strikeSpeed, float lifeDamage) override {
    hits.push_back({weapon, p, strikeSpeed, lifeDamage});
  }
};

class ArmoryPropsTest : public HeroTest {
 protected:
  ArmoryPropsTest() {
    using QVX::Generic::GenericSceneConfiguration;
    // The difficulty is class-wide and could be left over from another test, so it is set to a
    // known value.
    GenericSceneConfiguration::DIFFICULTY_MODE = GenericSceneConfiguration::Difficulty::medium;
    CountingTemplate("TestFire");
  }

  // The function runs at once, which is why the makers can capture their locals by reference.
  template <class F>
  void Build(F&& f) {
    engine_.BeginBuild();
    f();
    engine_.EndBuild();
  }

  QVX::Armory::Mine* MakeMine(const engine::Vector3& p, const std::string& name = "Mine") {
    QVX::Armory::Mine* mine = nullptr;
    Build([&] {
      engine::GameObject* o = engine::GameObject::Create(name);
      o->GetTransform().SetPosition(p);
      auto* trigger = o->AddComponent<engine::BoxCollider>();
      // As a trigger the mine reports what enters it without blocking it.
      trigger->SetIsTrigger(true);
      mine = o->AddComponent<QVX::Armory::Mine>();
      mine->explosionSound = &boom_;
    });
    return mine;
  }

  QVX::Armory::OilBarrel* MakeBarrel(const engine::Vector3& p, const std::string& name = "OilBarrel") {
    QVX::Armory::OilBarrel* barrel = nullptr;
    Build([&] {
      engine::GameObject* o = engine::GameObject::Create(name);
      o->GetTransform().SetPosition(p);
      o->AddComponent<engine::BoxCollider>();
      auto* body = o->AddComponent<engine::Rigidbody>();
      // There is no floor here; with gravity on, the barrel would fall away from p.
      body->SetUseGravity(false);
      auto* renderer = o->AddComponent<engine::MeshRenderer>();
      // A new material per barrel, so a change to one barrel's material does not show on another.
      renderer->SetSharedMaterial(std::make_shared<engine::Material>("Barrel"));
      barrel = o->AddComponent<QVX::Armory::OilBarrel>();
      barrel->explosionSound = &boom_;
      barrel->fireParticle = {"TestFire"};
    });
    return barrel;
  }

  RecordingEnemy* MakeEnemy(const engine::Vector3& p, const std::string& name = "Enemy") {
    RecordingEnemy* enemy = nullptr;
    Build([&] {
      engine::GameObject* o = engine::GameObject::Create(name);
      o->GetTransform().SetPosition(p);
      enemy = o->AddComponent<RecordingEnemy>();
    });
    return enemy;
  }

  // A template whose copies are counted by name.
  void CountingTemplate(const std::string& name) {
    // The count for a name starts at zero and grows by one per copy. The function holds this
    // fixture, so no copy may be made after it is gone.
    engine::Templates::Register(name, [this, name](engine::GameObject&) { ++made_[name]; });
  }

  engine::AudioClip boom_{"boom", 1.0f};
  std::map<std::string, int> made_;
};
