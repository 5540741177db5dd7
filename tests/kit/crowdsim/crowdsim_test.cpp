/*
 * Exercises the traffic light, the ring of scary zones, the weighted safe zones and the link
 * between zones and their handler. Scenes are put together inside Build callbacks, where fields
 * are set before the build ends, and then either frames are run or the methods are called
 * directly. The ring is owned by the handler and reused through an index that wraps, so the ring
 * tests look at the index, the timers and the zone objects together.
 */
#include <memory>

#include "crowdsimfixture.h"
#include "kit/crowdsim/basicdefines.h"
#include "kit/crowdsim/genericobject.h"
#include "kit/crowdsim/nonstopzone.h"
#include "kit/crowdsim/scaryzone.h"
#include "kit/crowdsim/simpletrafficlight.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/spherecollider.h"
#include "platform/render/material.h"
#include "platform/render/primitive.h"
#include "platform/render/renderer.h"
#include "platform/ui/textmesh.h"

using QVX::Crowdsim::IndividualHandler;
using QVX::Crowdsim::ScaryZone;
using QVX::Crowdsim::SimpleTrafficLight;
using engine::Material;
using engine::Vector3;

// Lights, zones and the scary-zone ring on the shared pedestrian fixture.
class CrowdsimZoneTest : public CrowdsimTest {
 protected:
  // Called from inside a Build callback, so the flag is set before the build ends; the ring test
  // counts on finding its zones right after the build, with no frame run.
  IndividualHandler* MakeRingHandler(bool ring) {
    auto* h = engine::GameObject::Create("IndividualHandler")->AddComponent<IndividualHandler>();
    h->createScaryZonesOnIndividualsHit = ring;
    return h;
  }
  static std::shared_ptr<Material> Mat(const std::string& name) { return std::make_shared<Material>(name); }
  // The order of the names is the order of the slots. Each call makes new materials, so the tests
  // compare materials by name and not by pointer.
  static engine::Renderer* RendererWith(const std::vector<std::string>& names) {
    engine::GameObject* o = engine::Primitive::Create(engine::PrimitiveType::Cube);
    std::vector<std::shared_ptr<Material>> mats;
    for (const auto& n : names) mats.push_back(Mat(n));
    auto* r = o->GetComponent<engine::Renderer>();
    r->SetSharedMaterials(mats);
    return r;
  }
  // Joins the slot names with commas, so one string comparison checks both the content and the
  // order of the slots, as in "a,b,Green".
  static std::string Names(const engine::Renderer* r) {
    std::string s;
    for (const auto& m : r->SharedMaterials()) s += (s.empty() ? "" : ",") + m->Name();
    return s;
  }
};

TEST_F(CrowdsimZoneTest, PedestrianLightSwapsTheWholeMaterialOrOneSlot) {
  struct Case {
    int sub;
    const char* three;  // a renderer with three slots, after a green frame (-1: its main material)
    const char* one;    // a renderer with a single slot
  };
  // Index 2 exists only in the renderer with three slots, so the one with a single slot keeps x.
  // Index -1 replaces the first slot in both. Index 5 is past the end of both lists and must
  // change neither.
  const Case cases[] = {{2, "a,b,Green", "x"}, {-1, "Green,b,c", "Green"}, {5, "a,b,c", "x"}};
  for (const Case& c : cases) {
    SimpleTrafficLight* light = nullptr;
    engine::Renderer* three = nullptr;
    engine::Renderer* one = nullptr;
    Build([&] {
      three = RendererWith({"a", "b", "c"});
      one = RendererWith({"x"});
      engine::GameObject* o = engine::Primitive::Create(engine::PrimitiveType::Cube);
      o->GetComponent<engine::Renderer>()->SetSharedMaterial(Mat("Lamp"));
      light = o->AddComponent<SimpleTrafficLight>();
      light->materialForGreen = Mat("Green");
      light->materialForRed = Mat("Red");
      light->listOfObjectsToChangeMaterial = {three, one};
      light->SubMaterialIndex = c.sub;
    });
    Frames(1);
    EXPECT_EQ(Names(three), c.three) << c.sub;
    EXPECT_EQ(Names(one), c.one) << c.sub;
    // The light's own renderer turns green whatever the index is, even with 5, where the listed
    // renderers stay untouched.
    EXPECT_EQ(Names(light->actualRenderer.Get()), "Green");
  }
}

// With one of the two materials missing the light can't swap, so it is expected to colour the
// material it already has, and the name Lamp plays no part in the result.
TEST_F(CrowdsimZoneTest, PedestrianLightWithoutBothMaterialsTintsItselfAndCountsDown) {
  SimpleTrafficLight* light = nullptr;
  Build([&] {
    engine::GameObject* o = engine::Primitive::Create(engine::PrimitiveType::Cube);
    o->GetComponent<engine::Renderer>()->SetSharedMaterial(Mat("Lamp"));
    engine::GameObject::Create("TimeText", &o->GetTransform())->AddComponent<engine::TextMesh>();
    light = o->AddComponent<SimpleTrafficLight>();
    light->materialForGreen = Mat("Green");  // red missing
    // Inversed makes red the expected phase here, which is why the countdown below starts from
    // timeInRed.
    light->inversed = true;
    light->timeInRed = 13;
  });
  // Two frames of 0.25 s take the 13 s down to 12.5 s; the label shows whole seconds and must not
  // go up to 13.
  Frames(2, 0.25f);
  EXPECT_EQ(light->actualRenderer->GetMaterial()->GetColor(), (engine::Color{1, 0, 0, 0.9f}));
  EXPECT_EQ(light->TimeText->GetText(), "12s");  // 12.5 s left
  EXPECT_NE(light->GetGameObject().GetComponent<QVX::Crowdsim::GenericObject>(), nullptr);
}

TEST_F(CrowdsimZoneTest, TheTwentyThirdThrowReusesTheFirstZone) {
  IndividualHandler* handler = nullptr;
  Build([&] { handler = MakeRingHandler(true); });
  ASSERT_EQ(handler->scaryZoneList.size(), 22u);
  engine::GameObject* container = engine::GameObject::Find(QVX::Crowdsim::BasicDefines::SCARY_ZONES_CONTAINER_NAME);
  ASSERT_NE(container, nullptr);
  // Held as a pointer for the whole test: the later checks on it prove that the same object is
  // moved and switched on again, not replaced by a new one.
  engine::GameObject* first = handler->scaryZoneList[0].Get();
  EXPECT_EQ(first->Name(), "ScaryZone_1");
  EXPECT_EQ(handler->scaryZoneList[21]->Name(), "ScaryZone_22");
  // Until it is thrown, a zone waits switched off and parked far away, with its renderer disabled.
  EXPECT_FALSE(first->ActiveSelf());
  EXPECT_EQ(first->GetTransform().Position(), QVX::Basics::BasicDefines::TOO_FAR_POSITION);
  EXPECT_EQ(first->GetTransform().LocalScale(), Vector3(40.0f));
  EXPECT_TRUE(first->GetComponent<engine::SphereCollider>()->IsTrigger());
  EXPECT_TRUE(first->GetComponent<engine::Rigidbody>()->IsKinematic());
  EXPECT_FALSE(first->GetComponent<engine::Renderer>()->Enabled());

  // Throws 0 to 21 use each of the 22 zones once, and the index comes back to 0. The x position is
  // the number of the throw, so the first zone must stand at 0.
  for (int n = 0; n < 22; ++n) handler->ThrowNewScaryZone({static_cast<float>(n), 0, 0});
  EXPECT_EQ(handler->scaryZoneIndex, 0);
  EXPECT_TRUE(first->ActiveSelf());
  EXPECT_EQ(first->GetTransform().Position(), Vector3(0, 0, 0));
  // No frame has run since the throws, so the timer of the last zone still holds its full starting
  // value.
  EXPECT_EQ(handler->scaryZoneTimerList[21], 22.0f);
  // Awake once thrown: distance-managed by the handler with its working distance.
  EXPECT_NE(first->GetComponent<QVX::Crowdsim::GenericObject>(), nullptr);
  EXPECT_EQ(first->Layer(), engine::LayerMask::kIgnoreRaycast);
  // The first zone is still switched on from its first throw; the ring takes it anyway and moves
  // it, without looking for a free one.
  handler->ThrowNewScaryZone({5, 0, 5});
  EXPECT_EQ(first->GetTransform().Position(), Vector3(5, 0, 5));
  EXPECT_EQ(handler->scaryZoneIndex, 1);
}

TEST_F(CrowdsimZoneTest, WithoutTheRingHitsThrowNothing) {
  IndividualHandler* handler = nullptr;
  Build([&] { handler = MakeRingHandler(false); });
  // Called although no ring was built: it must return without touching the empty list.
  handler->ThrowNewScaryZone({1, 2, 3});
  EXPECT_TRUE(handler->scaryZoneList.empty());
  EXPECT_EQ(engine::GameObject::Find(QVX::Crowdsim::BasicDefines::SCARY_ZONES_CONTAINER_NAME), nullptr);
}

TEST_F(CrowdsimZoneTest, SafeZonesAreChosenByTheirWeights) {
  ScaryZone* zone = nullptr;
  QVX::Generic::GenericSafeZone* heavy = nullptr;
  Build([&] {
    engine::GameObject* safe = engine::GameObject::Create("SafeZones");
    auto* light = engine::GameObject::Create("Light", &safe->GetTransform())->AddComponent<QVX::Generic::GenericSafeZone>();
    light->probability = 1;
    heavy = engine::GameObject::Create("Heavy", &safe->GetTransform())->AddComponent<QVX::Generic::GenericSafeZone>();
    heavy->probability = 3;
    zone = engine::GameObject::Create("Scary")->AddComponent<ScaryZone>();
    zone->safeZone.Reset(safe);
  });
  // A fixed seed makes the draws the same on each run, so the tolerance below can't fail by chance
  // on one run and pass on the next.
  engine::Random::InitState(7);
  int toHeavy = 0;
  const int draws = 4000;
  for (int n = 0; n < draws; ++n) toHeavy += zone->GetSafeZone() == &heavy->GetTransform() ? 1 : 0;
  // The weights 1 and 3 add up to 4, so the heavy zone should get 3/4 of the draws, about 3000 of
  // 4000; the tolerance allows 120 either way.
  EXPECT_NEAR(static_cast<double>(toHeavy) / draws, 0.75, 0.03);
}

TEST_F(CrowdsimZoneTest, WorkingDistancesAndTheHeightBandComeFromTheHandler) {
  ScaryZone* own = nullptr;
  ScaryZone* shared = nullptr;
  QVX::Crowdsim::NonStopZone* nonStop = nullptr;
  IndividualHandler* handler = nullptr;
  Build([&] {
    handler = MakeRingHandler(false);
    handler->heightWorkingRange = {-10, 10};
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    own = engine::GameObject::Create("Own")->AddComponent<ScaryZone>();
    own->workingDistance = 15;
    // Sets no distance of its own, unlike the zone above with its 15, so the value checked below
    // has to come from elsewhere.
    shared = engine::GameObject::Create("Shared")->AddComponent<ScaryZone>();
    nonStop = engine::GameObject::Create("NonStop")->AddComponent<QVX::Crowdsim::NonStopZone>();
  });
  Frames(2);
  // The test never adds a GenericObject itself, so finding one on a zone's game object shows that
  // the kit attached it.
  auto object = [](engine::Component* c) { return c->GetGameObject().GetComponent<QVX::Crowdsim::GenericObject>(); };
  EXPECT_EQ(object(own)->GetWorkingDistance(), 15.0f);
  EXPECT_EQ(object(shared)->GetWorkingDistance(), 40.0f);
  EXPECT_NE(object(nonStop), nullptr);
  // The two scary zones and the non-stop zone are counted; the camera is not.
  EXPECT_EQ(handler->genericObjectList.Count(), 3);
  EXPECT_EQ(object(shared)->heightWorkingRange, engine::Vector2(-10, 10));
  EXPECT_FALSE(handler->FirstUpdate());
  // Far from the camera a zone is switched off.
  shared->GetTransform().SetPosition({100, 0, 0});
  // One frame is enough, because three objects fit into one pass of the handler; 100 is well
  // beyond the 40 expected above.
  Frames(1);
  EXPECT_FALSE(shared->GetGameObject().ActiveSelf());
}
