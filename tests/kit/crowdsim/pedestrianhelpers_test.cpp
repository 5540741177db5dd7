/*
 * Tests the objects that act on pedestrians from outside, by a trigger, a key or a thrown killer.
 * Pedestrians enter the triggers through direct OnTriggerEnter calls with a collider from BodyOf,
 * while keys and buttons go through the engine's input service and take effect when a frame runs.
 * The results are read mainly from the pedestrian's state, times and safe zone.
 */
#include "kit/crowdsim/extendedindividualbehaviourchanger.h"
#include "kit/crowdsim/genericindividualdetector.h"
#include "kit/crowdsim/genericindividualkillerthrower.h"
#include "kit/crowdsim/globalscarer.h"
#include "pedestrianfixture.h"
#include "platform/input/inputsystem.h"
#include "platform/input/scriptedinput.h"
#include "platform/physics/spherecollider.h"

using engine::GameObject;
using engine::KeyCode;
using engine::Vector3;
using SafeZone = QVX::Generic::GenericSafeZone;

class PedestrianHelperTest : public PedestrianTest {
 protected:
  // The key is down for exactly one frame. It is let go without running another, so the release
  // first shows in whatever frame comes next.
  void Press(KeyCode key) {
    engine_.Service<engine::InputSystem>().State().SetKey(key, true);
    Frames(1);
    engine_.Service<engine::InputSystem>().State().SetKey(key, false);
  }
  // A holder with safe zones of the given weights below it.
  GameObject* MakeSafeZones(const std::vector<float>& weights, std::vector<SafeZone*>& zones) {
    GameObject* holder = nullptr;
    Build([&] {
      holder = GameObject::Create("SafeZones");
      for (size_t k = 0; k < weights.size(); ++k) {
        auto* z = GameObject::Create("Safe" + std::to_string(k), &holder->GetTransform())->AddComponent<SafeZone>();
        z->probability = weights[k];
        zones.push_back(z);
      }
    });
    return holder;
  }
  static engine::Collider& BodyOf(Individual* i) {
    engine::Collider* c = i->GetComponent<engine::BoxCollider>();
    // MakeIndividual adds no collider, so the first call does; later calls return the same one.
    if (!c) c = i->GetGameObject().AddComponent<engine::BoxCollider>();
    return *c;
  }
};

TEST_F(PedestrianHelperTest, TheDetectorStopsAPedestrianThatWalksIn) {
  QVX::Crowdsim::GenericIndividualDetector* detector = nullptr;
  Build([&] { detector = GameObject::Create("Detector")->AddComponent<QVX::Crowdsim::GenericIndividualDetector>(); });
  auto* sphere = detector->GetComponent<engine::SphereCollider>();
  ASSERT_NE(sphere, nullptr);
  EXPECT_TRUE(sphere->IsTrigger());
  EXPECT_EQ(sphere->Radius(), 2.0f);
  Individual* i = MakeIndividual();
  i->GoToRun(7.0f, true);
  detector->OnTriggerEnter(BodyOf(i));
  EXPECT_EQ(i->state, State::idle);
  // No idle time is left to wait out, so the stop lasts only until an update rolls again.
  EXPECT_EQ(i->randomNormalStateCounter, 0.0f);
}

TEST_F(PedestrianHelperTest, TheGlobalScarerSendsEveryoneToAWeightedSafeZoneOrToTheOneOfTheDigit) {
  MakeHandler();
  std::vector<SafeZone*> zones;
  GameObject* holder = MakeSafeZones({1, 3}, zones);
  QVX::Crowdsim::GlobalScarer* scarer = nullptr;
  Build([&] {
    scarer = GameObject::Create("Scarer")->AddComponent<QVX::Crowdsim::GlobalScarer>();
    scarer->safeZone.Reset(holder);
  });
  EXPECT_EQ(scarer->safeZoneTotalProbability, 4.0f);
  std::vector<Individual*> crowd;
  for (int n = 0; n < 400; ++n) crowd.push_back(MakeIndividual());
  // Seeded after the crowd is made and just before the press, so the draws repeat from run to run.
  engine::Random::InitState(3);
  Press(KeyCode::Alpha9);
  EXPECT_TRUE(log_.Contains("Scare all: 400"));
  int toHeavy = 0;
  for (Individual* i : crowd) {
    EXPECT_EQ(i->state, State::scared);
    EXPECT_NEAR(i->scaredTime, 9.0f, 0.125f);  // this frame may have counted down already
    toHeavy += i->lastSafeZone.Get() == &zones[1]->GetGameObject() ? 1 : 0;
  }
  // The second zone holds 3 of the 4 parts of the weight, so 400 * 3 / 4 = 300 are expected. The
  // standard deviation is sqrt(400 * 0.75 * 0.25), about 8.7, well inside the 30 allowed.
  EXPECT_NEAR(toHeavy, 300, 30);
  Press(KeyCode::Alpha0);
  // By weight only about a quarter would go to the first zone, so all 400 heading there shows that
  // the digit chose it.
  for (Individual* i : crowd) EXPECT_EQ(i->lastSafeZone.Get(), &zones[0]->GetGameObject());
}

// Entering and sending away are joined by lastDetectedGenericIndividual: the contact sets it and
// the key uses it up. The idle time of 9999 keeps the pedestrian waiting in between.
TEST_F(PedestrianHelperTest, TheBehaviourChangerHoldsTheNewcomerAndSendsItAwayOnItsKey) {
  MakeHandler();
  std::vector<SafeZone*> zones;
  GameObject* holder = MakeSafeZones({1}, zones);
  QVX::Crowdsim::ExtendedIndividualBehaviourChanger* changer = nullptr;
  Build([&] {
    GameObject* o = GameObject::Create("Changer");
    o->GetTransform().SetPosition({5, 0, 0});
    changer = o->AddComponent<QVX::Crowdsim::ExtendedIndividualBehaviourChanger>();
    changer->safeZone.Reset(holder);
  });
  Individual* i = MakeIndividual();
  i->GoToWalk(3, true);
  changer->OnTriggerEnter(BodyOf(i));
  EXPECT_TRUE(log_.Contains("ExtendedIndividualBehaviourChanger -> new generic individual detected: Walker"));
  EXPECT_EQ(changer->lastDetectedGenericIndividual.Get(), i);
  EXPECT_EQ(i->state, State::idle);
  EXPECT_EQ(i->randomNormalStateCounter, 9999.0f);
  Frames(8);
  EXPECT_GT(engine::Vec3::Dot(i->GetTransform().Forward(), {1, 0, 0}), 0.9f);  // it faces the changer
  Press(KeyCode::Alpha8);
  EXPECT_EQ(i->state, State::scared);
  EXPECT_NEAR(i->scaredTime, 9999.0f, 0.125f);
  EXPECT_EQ(i->lastSafeZone.Get(), &zones[0]->GetGameObject());
  EXPECT_FALSE(changer->lastDetectedGenericIndividual);
}

TEST_F(PedestrianHelperTest, TheThrowerThrowsItsFourKillersInTurnOnEachShootRelease) {
  Camera({0, 0, -10});
  MakeHandler();
  QVX::Crowdsim::GenericIndividualKillerThrower* thrower = nullptr;
  Build([&] { thrower = GameObject::Create("Thrower")->AddComponent<QVX::Crowdsim::GenericIndividualKillerThrower>(); });
  Frames(1);
  ASSERT_EQ(thrower->objetctsToThrowList.size(), 4u);
  for (const auto& sphere : thrower->objetctsToThrowList) {
    EXPECT_FALSE(sphere->ActiveSelf());
    auto* killer = sphere->GetComponent<Killer>();
    ASSERT_NE(killer, nullptr);
    EXPECT_EQ(killer->damage, 25.0f);
    EXPECT_EQ(killer->realKillerTransform.Get(), &thrower->GetGameObject());
  }
  auto script = std::make_unique<engine::ScriptedInput>();
  // The presses fall on next, next + 2 and so on up to next + 8, which leaves a frame after each
  // for the release. As next is the first frame yet to run, no frame may run between here and the
  // loop below.
  const uint64_t next = engine::Time::FrameCount() + 1;
  for (uint64_t n = 0; n < 5; ++n) script->AtFrame(next + 2 * n).ButtonPress("ShootButton");
  engine_.Service<engine::InputSystem>().SetDriver(std::move(script));
  // The index moves on with each throw and wraps from 3 to 0, so the fifth throw ends at 1 again.
  const int expected[] = {1, 2, 3, 0, 1};
  for (int n : expected) {
    Frames(1);  // pressed
    Frames(1);  // released: thrown
    EXPECT_EQ(thrower->actualIndex, n);
  }
  GameObject* first = thrower->objetctsToThrowList[0].Get();
  EXPECT_TRUE(first->ActiveSelf());
  EXPECT_GT(first->GetComponent<engine::Rigidbody>()->Velocity().z, 30.0f);  // thrown ahead at 40
}
