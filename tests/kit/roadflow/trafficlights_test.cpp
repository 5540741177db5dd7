/*
 * Tests the traffic lights over time: when they change state, colour and countdown text, how a
 * zone keeps its groups in opposite phases, and how lights and marker zones register with the
 * traffic handler. Lights are built as visible cubes, and the tests step time in fixed frames,
 * reading both the logical state and what the renderer shows. The frame counts matter, because a
 * state changes one frame after its time reaches zero and the colour can trail the answer by a
 * frame.
 */
#include "kit/roadflow/complextrafficlight.h"
#include "kit/roadflow/complextrafficlightsgroup.h"
#include "kit/roadflow/complextrafficlightszone.h"
#include "kit/roadflow/nonstopzone.h"
#include "kit/roadflow/scaryzone.h"
#include "kit/roadflow/simpletrafficlight.h"
#include "platform/render/material.h"
#include "platform/render/primitive.h"
#include "platform/render/renderer.h"
#include "platform/ui/textmesh.h"
#include "roadflowfixture.h"

using QVX::Roadflow::ComplexTrafficLight;
using QVX::Roadflow::ComplexTrafficLightsGroup;
using QVX::Roadflow::ComplexTrafficLightsZone;
using QVX::Roadflow::SimpleTrafficLight;
using State = QVX::Generic::GenericTrafficLightBase::cState;

class TrafficLightsTest : public RoadflowTest {
 protected:
  // A visible light: a cube with a "TimeText" child.
  template <class L>
  L* MakeLight(const std::string& name, engine::Transform* parent = nullptr) {
    // Each light gets its own material, so recolouring one leaves the others alone. Look and
    // Countdown use the renderer and the "TimeText" child without null checks, so they suit only
    // lights built here.
    engine::GameObject* o = engine::Primitive::Create(engine::PrimitiveType::Cube, parent);
    o->SetName(name);
    o->GetComponent<engine::Renderer>()->SetSharedMaterial(std::make_shared<engine::Material>("Lamp"));
    engine::GameObject::Create("TimeText", &o->GetTransform())->AddComponent<engine::TextMesh>();
    return o->AddComponent<L>();
  }
  static engine::Color Look(engine::Component* light) {
    return light->GetGameObject().GetComponent<engine::Renderer>()->GetMaterial()->GetColor();
  }
  static std::string Countdown(engine::Component* light) {
    return light->GetTransform().Find("TimeText")->GetGameObject().GetComponent<engine::TextMesh>()->GetText();
  }
  static constexpr engine::Color kGreen{0, 1, 0, 0.9f}, kOrange{1, 0.5f, 0, 0.9f}, kRed{1, 0, 0, 0.9f};
};

TEST_F(TrafficLightsTest, ComplexLightShowsOrangeAndAnswersRedInItsLastGreenSeconds) {
  ComplexTrafficLight* light = nullptr;
  Build([&] {
    light = MakeLight<ComplexTrafficLight>("Light");
    light->timeInGreen = 13;
    light->timeInRed = 13;
    light->timeInOrange = 3;
  });
  // Half-second steps are exact in floating point, so the time left falls on whole and half
  // seconds without drift. Here 13 - 9.5 = 3.5 s are left, still more than the 3 s of orange.
  Frames(19, 0.5f);  // 9.5 s
  EXPECT_EQ(Look(light), kGreen);
  EXPECT_FALSE(light->GetRed());
  Frames(1, 0.5f);  // 10 s: 3 s left, the light answers red from now on
  // The limit is inclusive: exactly 3 s left already answers red, while the state stays green and
  // the colour follows in the next frame.
  EXPECT_TRUE(light->GetRed());
  Frames(1, 0.5f);
  EXPECT_EQ(Look(light), kOrange);
  EXPECT_EQ(light->state, State::green);
  Frames(5, 0.5f);  // 13 s
  EXPECT_EQ(Look(light), kOrange);
  EXPECT_TRUE(light->GetRed());
  // At 13 s the time left was 0 and the light had not switched yet. This frame switches it and
  // also counts towards red: 13 - 0.5 = 12.5.
  Frames(1, 0.5f);  // the switch
  EXPECT_EQ(light->state, State::red);
  EXPECT_FLOAT_EQ(light->actualStateTime, 12.5f);
  Frames(1, 0.5f);
  EXPECT_EQ(Look(light), kRed);
  // The switch frame and the colour frame have used 1 s of red, so 24 more frames bring 12 s down
  // to 0. The state is still red there and changes only in the next frame.
  Frames(24, 0.5f);  // 13 s of red counted down
  EXPECT_TRUE(light->GetRed());
  EXPECT_FLOAT_EQ(light->actualStateTime, 0.0f);
  Frames(1, 0.5f);
  EXPECT_EQ(light->state, State::green);
  EXPECT_FALSE(light->GetRed());
}

TEST_F(TrafficLightsTest, OrangeLongerThanGreenIsClampedAndTheCountdownTruncates) {
  ComplexTrafficLight* light = nullptr;
  SimpleTrafficLight* simple = nullptr;
  Build([&] {
    light = MakeLight<ComplexTrafficLight>("Complex");
    light->timeInGreen = 13;
    light->timeInOrange = 20;
    simple = MakeLight<SimpleTrafficLight>("Simple");
    simple->timeInGreen = 13;
    simple->inversed = true;
    simple->timeInRed = 13;
  });
  Frames(1, 0.25f);
  // Orange is held to one second less than green: 13 - 1 = 12, not the 20 asked for.
  EXPECT_FLOAT_EQ(light->timeInOrange, 12.0f);
  EXPECT_EQ(Countdown(light), "12s");  // 12.75 s left
  EXPECT_EQ(Countdown(simple), "12s");
  EXPECT_EQ(Look(simple), kRed);
  // The text drops the fraction instead of rounding, so 12.7 shows 12. Negative time shows 0, and
  // huge values stop at a billion, since converting a float beyond the range of int is undefined
  // in C++.
  light->actualStateTime = 12.7f;
  EXPECT_EQ(light->CountdownText(), "12s");
  light->actualStateTime = -0.3f;
  EXPECT_EQ(light->CountdownText(), "0s");
  light->actualStateTime = 1e30f;
  EXPECT_EQ(light->CountdownText(), "1000000000s");
}

TEST_F(TrafficLightsTest, AZoneAtTwentyAlternatesItsPlainAndInversedGroups) {
  ComplexTrafficLight* plain[2] = {};
  ComplexTrafficLight* inversed = nullptr;
  ComplexTrafficLightsZone* zone = nullptr;
  Build([&] {
    engine::GameObject* z = engine::GameObject::Create("Zone");
    zone = z->AddComponent<ComplexTrafficLightsZone>();
    zone->synchronizationTime = 20;
    zone->timeInOrange = 2;
    engine::GameObject* a = engine::GameObject::Create("Plain", &z->GetTransform());
    a->AddComponent<ComplexTrafficLightsGroup>();
    plain[0] = MakeLight<ComplexTrafficLight>("A1", &a->GetTransform());
    plain[1] = MakeLight<ComplexTrafficLight>("A2", &a->GetTransform());
    engine::GameObject* b = engine::GameObject::Create("Inversed", &z->GetTransform());
    b->AddComponent<ComplexTrafficLightsGroup>()->inversed = true;
    inversed = MakeLight<ComplexTrafficLight>("B1", &b->GetTransform());
  });
  // Checked before any frame runs: the zone has found both child groups by the end of the build.
  ASSERT_EQ(zone->TrafficLightsGroupList.size(), 2u);
  Frames(1, 0.5f);
  // No times were set on the lights themselves; these values come from the zone, through their
  // groups.
  for (ComplexTrafficLight* l : {plain[0], plain[1], inversed}) {
    EXPECT_EQ(l->timeInGreen, 20.0f);
    EXPECT_EQ(l->timeInRed, 20.0f);
    EXPECT_EQ(l->timeInOrange, 2.0f);
  }
  // The first frame leaves 19.5 s. Each further 40 frames are 20 s: 39 use up the 19.5 s and the
  // last one switches, so each check again falls at 19.5 s left, just after a change. With green
  // and red equally long, both groups keep the same time left.
  for (int cycle = 0; cycle < 3; ++cycle) {
    const bool plainGreen = cycle % 2 == 0;
    EXPECT_EQ(plain[0]->state, plainGreen ? State::green : State::red) << cycle;
    EXPECT_EQ(plain[1]->state, plain[0]->state);
    EXPECT_EQ(inversed->state, plainGreen ? State::red : State::green) << cycle;
    EXPECT_FLOAT_EQ(plain[0]->actualStateTime, inversed->actualStateTime);
    Frames(40, 0.5f);
  }
}

TEST_F(TrafficLightsTest, MarkerZonesAndVisibleLightsJoinTheTrafficHandler) {
  QVX::Roadflow::ScaryZone* scary = nullptr;
  QVX::Roadflow::NonStopZone* nonStop = nullptr;
  SimpleTrafficLight* light = nullptr;
  Build([&] {
    MakeHandler();
    MakeCamera({0, 0, 0});
    scary = engine::GameObject::Create("Scary")->AddComponent<QVX::Roadflow::ScaryZone>();
    nonStop = engine::GameObject::Create("NonStop")->AddComponent<QVX::Roadflow::NonStopZone>();
    light = MakeLight<SimpleTrafficLight>("Light");
  });
  Frames(1);
  // The list type is spelled out because the three pointers have different types and none could be
  // deduced.
  for (engine::Component* c : std::initializer_list<engine::Component*>{scary, nonStop, light})
    EXPECT_NE(c->GetGameObject().GetComponent<QVX::Roadflow::GenericObject>(), nullptr) << c->Name();
  EXPECT_EQ(scary->GetGameObject().Layer(), engine::LayerMask::kIgnoreRaycast);
  // An exact count: another zone or light added to this scene would change it.
  EXPECT_EQ(Handler::Singleton->GenericObjects().Count(), 3);
  // Far from the camera the handler switches the light off; its time left is kept.
  const float left = light->actualStateTime;
  Handler::Singleton->carsWorkingDistance = 10;
  light->GetTransform().SetPosition({50, 0, 0});
  Frames(4);
  EXPECT_FALSE(light->GetGameObject().ActiveSelf());
  EXPECT_FLOAT_EQ(light->actualStateTime, left);  // the handler runs first: the light's frame never came
}
