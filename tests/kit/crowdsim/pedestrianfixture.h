/*
 * Builds the small scenes the pedestrian tests run in and gives them control over chance. The Make
 * functions create their objects inside Build and return raw pointers for the test to adjust and
 * read. RollAlways replaces the class-wide roll source and the destructor empties it again, so a
 * pinned roll lasts for one test.
 */
#pragma once
// One pedestrian at a time, with the handler it reads, points to head for, killers to be
// hit by and a roll source the test decides.
#include <memory>
#include <string>

#include "crowdsimfixture.h"
#include "kit/crowdsim/genericindividualkiller.h"
#include "kit/crowdsim/pedestrianindividual.h"
#include "platform/animation/animator.h"
#include "platform/animation/animatorcontroller.h"
#include "platform/physics/boxcollider.h"
#include "platform/physics/charactercontroller.h"
#include "platform/physics/rigidbody.h"

class PedestrianTest : public CrowdsimTest {
 public:
  using State = Individual::cState;
  using Behavior = Individual::cBehavior;
  using Pedestrian = QVX::Crowdsim::PedestrianIndividual;
  using Killer = QVX::Crowdsim::GenericIndividualKiller;

  // Records the pedestrians the handler is told about.
  class RecordingHandler : public Handler {
   public:
    // Not owned. Nothing is recorded while it is null; MakeRecordingHandler points it at calls_.
    std::vector<std::string>* calls = nullptr;
    // Adds one entry per call, such as "Walker|x" for an object named Walker and the hud name x.
    // The base method is not called, so its own effects are left out under this handler.
    void NewIndividualKilling(engine::GameObject* individual, const std::string& hudName) override {
      if (calls) calls->push_back(individual->Name() + "|" + hudName);
    }
  };

 protected:
  // RollSource is static, so without this a roll pinned in one test would carry over into the
  // next.
  ~PedestrianTest() override { Individual::RollSource() = {}; }

  // Every roll gives r.
  static void RollAlways(int r) {
    // The argument is ignored, so r comes back even if it lies outside the span asked for.
    Individual::RollSource() = [r](int) { return r; };
  }

  RecordingHandler* MakeRecordingHandler() {
    RecordingHandler* h = nullptr;
    Build([&] {
      h = engine::GameObject::Create("IndividualHandler")->AddComponent<RecordingHandler>();
      h->calls = &calls_;
    });
    return h;
  }

  Point* MakePoint(const std::string& name, const engine::Vector3& at) {
    Point* p = nullptr;
    Build([&] {
      engine::GameObject* o = engine::GameObject::Create(name);
      o->GetTransform().SetPosition(at);
      o->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
      p = o->AddComponent<Point>();
    });
    return p;
  }

  // The pedestrian gets no collider and no rigidbody. Tests call its contact callbacks themselves,
  // and one that needs a body must add it.
  Individual* MakeIndividual(const engine::Vector3& at = {}) {
    Individual* i = nullptr;
    Build([&] {
      engine::GameObject* o = engine::GameObject::Create("Walker");
      o->GetTransform().SetPosition(at);
      i = o->AddComponent<Individual>();
    });
    return i;
  }

  static std::shared_ptr<engine::AnimatorController> Animations() {
    auto c = std::make_shared<engine::AnimatorController>();
    for (const char* s : {"Idle", "Walk", "Run", "Attack_1", "Shooted_1", "Shooted_2"}) c->AddState(s, 1.0f, 1.0f, true);
    return c;
  }

  // The template's shape: a "Character" child with the animator, one ragdoll bone and a
  // character controller on the root.
  Pedestrian* MakePedestrian(const engine::Vector3& at = {}) {
    Pedestrian* p = nullptr;
    Build([&] {
      engine::GameObject* o = engine::GameObject::Create("Pedestrian");
      o->GetTransform().SetPosition(at);
      engine::GameObject* character = engine::GameObject::Create("Character", &o->GetTransform());
      character->AddComponent<engine::Animator>()->SetController(Animations());
      engine::GameObject* bone = engine::GameObject::Create("Spine", &character->GetTransform());
      bone->AddComponent<engine::BoxCollider>();
      bone->AddComponent<engine::Rigidbody>();
      o->AddComponent<engine::CharacterController>();
      // Added last, when the animator, the bone and the character controller are already in place
      // for it to find.
      p = o->AddComponent<Pedestrian>();
    });
    return p;
  }

  Killer* MakeKiller(engine::GameObject* attacker, float damage = 25.0f) {
    Killer* k = nullptr;
    Build([&] {
      k = engine::GameObject::Create("Stone")->AddComponent<Killer>();
      k->damage = damage;
      k->realKillerTransform.Reset(attacker);
    });
    return k;
  }

  engine::GameObject* MakeObject(const std::string& name, const engine::Vector3& at = {}) {
    engine::GameObject* o = nullptr;
    Build([&] {
      o = engine::GameObject::Create(name);
      o->GetTransform().SetPosition(at);
    });
    return o;
  }

  // Uses actualAnimator unchecked, so it must be set by then, and reads layer 0.
  static std::string Playing(Pedestrian* p) { return p->actualAnimator->GetCurrentAnimatorStateInfo(0).name; }
};
