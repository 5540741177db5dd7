// The first-person walking body, its look and the drag joystick.
#include <gtest/gtest.h>

#include <string>

#include "kit/foundations/qvxfirstpersoncontroller.h"
#include "kit/foundations/qvxmouselook.h"
#include "kit/foundations/qvxnewjoystick.h"
#include "kitfixture.h"
#include "platform/audio/audioclips.h"
#include "platform/audio/audiosource.h"
#include "platform/audio/audiosystem.h"
#include "platform/input/inputsystem.h"
#include "platform/input/virtualinput.h"
#include "platform/physics/boxcollider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using QVX::Characters::FirstPerson::QVXFirstPersonController;
using QVX::Characters::FirstPerson::QVXMouseLook;
using QVX::Characters::FirstPerson::QVXNewJoystick;

namespace {

// The walker tests run real frames with physics: input goes in through virtual axes, device keys
// or the joystick, and the checks read the resulting position, view and sounds. MakeWalker has to
// come first, as it fills the pointers below.
class Walker : public KitTest {
 protected:
  // Flat ground, and a walker standing on it at the origin looking along +z.
  void MakeWalker(bool joystick = false) {
    Build([&] {
      GameObject* ground = GameObject::Create("Ground");
      // The box is 1 high and centred at -0.5, so its top is at y = 0.
      ground->GetTransform().SetPosition({0, -0.5f, 0});
      ground->AddComponent<engine::BoxCollider>()->SetSize({200, 1, 200});
      GameObject* hero = GameObject::Create("Hero");
      // Half of the 1.8 height is 0.9, so the feet start 0.1 above the ground and drop during the
      // settling frames.
      hero->GetTransform().SetPosition({0, 1.0f, 0});
      auto* cc = hero->AddComponent<engine::CharacterController>();
      cc->SetHeight(1.8f);
      cc->SetRadius(0.4f);
      source_ = hero->AddComponent<engine::AudioSource>();
      source_->SetPlayOnAwake(false);
      walker_ = hero->AddComponent<QVXFirstPersonController>();
      GameObject* eyes = GameObject::Create("Eyes", &hero->GetTransform());
      eyes->GetTransform().SetLocalPosition({0, 0.8f, 0});
      walker_->m_Camera.Reset(eyes->AddComponent<engine::Camera>());
      // The joystick is optional because its presence changes the walker's input: while one
      // exists, the axes are not read.
      if (joystick) {
        GameObject* stick = GameObject::Create("Joystick", &GameObject::Create("HUD")->GetTransform());
        stick->AddComponent<engine::Image>();
        stick->GetTransform().SetPosition({200, 200, 0});
        joystick_ = stick->AddComponent<QVXNewJoystick>();
      }
    });
    Frames(4);  // settle on the ground
  }
  Vector3 Position() const { return walker_->GetTransform().Position(); }
  engine::Transform& Eyes() const { return walker_->m_Camera->GetTransform(); }
  // The value stays until it is set again, so one call drives the walker for as many frames as the
  // test runs, and a test has to set 0 to stop it.
  static void Axis(const char* name, float value) {
    engine::VirtualInput::RegisterAxis(name);
    engine::VirtualInput::SetAxis(name, value);
  }
  engine::InputState& Device() { return engine_.Service<engine::InputSystem>().State(); }

  QVXFirstPersonController* walker_ = nullptr;
  QVXNewJoystick* joystick_ = nullptr;
  engine::AudioSource* source_ = nullptr;
};

engine::PointerEventData PointerAt(Vector2 p) {
  engine::PointerEventData e;
  e.position = p;
  return e;
}

}  // namespace

TEST_F(KitTest, JoystickReadsTheDragWithinItsZone) {
  struct Case {
    Vector2 zone, drag, knob, reading;
  };
  // The knob moves at most one whole zone from its start, while the reading is its offset divided
  // by half a zone. A drag of 75 in a zone of 300 reads 75 / 150 = 0.5, and the limit reads 2.
  // Fractions are cut towards zero: -30.5 becomes -30 and reads -0.2.
  const Case cases[] = {
      {{300, 200}, {-400, -400}, {-300, -200}, {-2, -2}},
      {{300, 300}, {75, 0}, {75, 0}, {0.5f, 0}},
      {{300, 300}, {75.9f, -30.5f}, {75, -30}, {0.5f, -0.2f}},  // whole pixels only
      {{300.7f, 300}, {500, 0}, {300, 0}, {300 / 150.35f, 0}},   // the limit is the zone rounded down
      {{0, 300}, {50, 150}, {0, 150}, {0, 1}},                   // no zone, no reading
  };
  QVXNewJoystick* stick = nullptr;
  Build([&] {
    GameObject* o = GameObject::Create("Joystick", &GameObject::Create("HUD")->GetTransform());
    o->GetTransform().SetLocalPosition({100, 80, 0});
    stick = o->AddComponent<QVXNewJoystick>();
  });
  Frames(1);
  const Vector3 start{100, 80, 0};
  EXPECT_EQ(QVXNewJoystick::Singleton.Get(), stick);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.drag.x << "," << c.drag.y);
    stick->touchZone = c.zone;
    // The pointer event carries a screen position and not an offset, so the drag is added to the
    // knob's start.
    stick->OnDrag(PointerAt(Vector2(start) + c.drag));
    const Vector3 knob = stick->GetTransform().Position() - start;
    EXPECT_FLOAT_EQ(knob.x, c.knob.x);
    EXPECT_FLOAT_EQ(knob.y, c.knob.y);
    EXPECT_NEAR(stick->JoystickInput.x, c.reading.x, 1e-5f);
    EXPECT_NEAR(stick->JoystickInput.y, c.reading.y, 1e-5f);
    // The release point plays no part: the knob returns to its start and the reading to zero
    // wherever the pointer is let go.
    stick->OnEndDrag(PointerAt({0, 0}));
    EXPECT_EQ(stick->GetTransform().LocalPosition(), start);
    EXPECT_EQ(stick->JoystickInput, Vector2(0.0f));
  }
}

TEST_F(KitTest, HiddenJoystickFadesItsImageAtOnce) {
  engine::Image* image = nullptr;
  Build([&] {
    GameObject* o = GameObject::Create("Joystick");
    image = o->AddComponent<engine::Image>();
    // The object is inactive while the component is added, so hideJoystick is set before the
    // component wakes up on activation. No frame is stepped before the check, since the image must
    // not be seen even once.
    o->SetActive(false);
    o->AddComponent<QVXNewJoystick>()->hideJoystick = true;
    o->SetActive(true);
  });
  EXPECT_EQ(image->GetColor().a, 0.0f);
}

TEST(MouseLook, PitchStopsAtTheClamp) {
  for (float pitch : {-200.0f, -91.0f, -90.0f, -45.0f, 0.0f, 30.0f, 90.0f, 135.0f, 179.0f}) {
    SCOPED_TRACE(pitch);
    const engine::Quaternion q = QVXMouseLook::ClampRotationAroundXAxis(engine::Quat::Euler(pitch, 0, 0), -90, 90);
    // The pitch is first brought into -180 to 180 and then clamped: -200 is the same turn as 160,
    // so it ends at 90 and not at -90.
    const float expected = engine::Mathf::Clamp(engine::Mathf::DeltaAngle(0.0f, pitch), -90.0f, 90.0f);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(0.0f, engine::Quat::ToEuler(q).x), expected, 0.01f);
    EXPECT_FALSE(std::isnan(q.w));
  }
}

TEST_F(Walker, LookFollowsTheMouseWithinNinetyDegreesOfPitch) {
  MakeWalker();
  Axis("Mouse X", 1.0f);
  Axis("Mouse Y", 3.0f);
  Frames(20);  // 3 × 2 × 0.125 × 100 = 75 degrees of pitch per frame, far past the clamp
  EXPECT_NEAR(engine::Mathf::DeltaAngle(0.0f, Eyes().LocalEulerAngles().x), -90.0f, 0.01f);
  EXPECT_NEAR(walker_->GetMouseLook().CameraRotation().x, Eyes().LocalEulerAngles().x, 1e-4f);
  // Yaw has no clamp and adds up over the frames: 20 * 2 * 0.125 * 100 = 500 degrees, which is 140
  // after a full turn.
  EXPECT_NEAR(walker_->GetTransform().EulerAngles().y, std::fmod(20 * 2 * 0.125f * 100.0f, 360.0f), 0.01f);
  Axis("Mouse Y", -3.0f);
  // From one clamp to the other is 180 degrees, and 75 a frame covers that in three frames. If the
  // excess past the clamp had been stored, the view would need far longer to come back.
  Frames(20);
  EXPECT_NEAR(engine::Mathf::DeltaAngle(0.0f, Eyes().LocalEulerAngles().x), 90.0f, 0.01f);
}

TEST_F(Walker, AnAIDrivenWalkerNeitherLooksNorJumps) {
  for (bool ai : {false, true}) {
    SCOPED_TRACE(ai);
    MakeWalker();
    walker_->AIEnabled = ai;
    const float y = Position().y;
    Axis("Mouse X", 1.0f);
    // The key is held for one frame, which is a single press. The two frames after it give the
    // jump time to rise.
    Device().SetKey(engine::KeyCode::Space, true);
    Frames(1);
    Device().SetKey(engine::KeyCode::Space, false);
    Axis("Mouse X", 0.0f);
    Frames(2);
    // Both checks compare with ai, so the first pass proves that the same input does turn and lift
    // a walker that isn't driven by AI.
    EXPECT_EQ(walker_->GetTransform().EulerAngles().y == 0.0f, ai);
    EXPECT_EQ(Position().y > y + 0.5f, !ai) << "jump";
    // The second pass builds a new hero and ground under the same names, so the old ones have to
    // be gone first. The frame lets the destruction take effect.
    for (GameObject* o : {GameObject::Find("Hero"), GameObject::Find("Ground")}) engine::Destroy(o);
    Frames(1);
  }
}

TEST_F(Walker, AutomaticForwardWalksAtWalkingSpeedWithoutInput) {
  MakeWalker();
  walker_->automaticForwardMovement = true;
  const Vector3 from = Position();
  Frames(8);  // one second
  const Vector3 moved = Position() - from;
  EXPECT_NEAR(moved.z, walker_->m_WalkSpeed, 0.3f);
  EXPECT_NEAR(moved.x, 0.0f, 1e-3f);
  // The forward input is a mere 0.1, yet the distance matches the full walking speed. The input
  // gives the direction and doesn't scale the speed down.
  EXPECT_FLOAT_EQ(walker_->LastMovementVector().y, 0.1f);
  EXPECT_FLOAT_EQ(walker_->LastMovementVector().x, 0.0f);
}

TEST_F(Walker, TheJoystickReplacesTheAxesAndRunningKicksTheView) {
  MakeWalker(true);
  Axis("Vertical", 1.0f);  // not read while a joystick exists
  Frames(4);
  // A vertical axis of 1 would have moved the walker along z in these frames, so standing still
  // shows that the joystick has taken over.
  EXPECT_NEAR(Position().z, 0.0f, 1e-3f);
  joystick_->OnDrag(PointerAt({200 + 300, 200}));  // full right: reads 2, walks at 1
  Frames(2);
  Device().SetKey(engine::KeyCode::LeftShift, true);
  // One frame passes with the key down before measuring, so the distance covers running alone.
  Frames(1);
  const Vector3 from = Position();
  Frames(8);
  EXPECT_NEAR(Position().x - from.x, walker_->m_RunSpeed, 0.5f);
  EXPECT_FLOAT_EQ(walker_->LastMovementVector().x, 1.0f);
  EXPECT_GT(walker_->m_Camera->FieldOfView(), 60.0f) << "the kick widens the view while running";
  Device().SetKey(engine::KeyCode::LeftShift, false);
  // The view narrows gradually after the run, so it gets two seconds to return to its starting 60
  // degrees.
  Frames(16);
  EXPECT_FLOAT_EQ(walker_->m_Camera->FieldOfView(), 60.0f);
}

TEST_F(Walker, EachFootstepIsDrawnFromTheOthersAndSwappedToTheFront) {
  MakeWalker();
  const std::string names[] = {"StepA", "StepB", "StepC", "StepD"};
  for (const std::string& n : names) walker_->m_FootstepSounds.push_back(engine::AudioClips::Register(n, 0.1f));
  walker_->m_StepInterval = 1.0f;
  auto& audio = engine_.Service<engine::AudioSystem>();
  // Play counts by clip name are compared from frame to frame, which shows which clip was played
  // without asking the walker.
  auto counts = [&] {
    std::array<int, 4> c{};
    for (int i = 0; i < 4; ++i) c[static_cast<size_t>(i)] = audio.PlayedCount(names[i]);
    return c;
  };
  Axis("Vertical", 1.0f);
  std::array<int, 4> before = counts();
  int steps = 0;
  // The front slot stands for the clip played last, so even the first step has to choose from the
  // other three.
  const engine::AudioClip* last = walker_->m_FootstepSounds[0];
  for (int frame = 0; frame < 200; ++frame) {
    // Short frames keep the steps apart. With the usual 0.125 s, two steps could fall into one
    // frame and their order would be lost.
    Frames(1, 0.02f);  // one physics step a frame
    const std::array<int, 4> now = counts();
    if (now == before) continue;
    int played = -1, changed = 0;
    for (int i = 0; i < 4; ++i)
      if (now[static_cast<size_t>(i)] != before[static_cast<size_t>(i)]) played = i, ++changed;
    ASSERT_EQ(changed, 1) << "one footstep per frame at this pace";
    EXPECT_EQ(walker_->m_FootstepSounds[0]->name, names[played]) << "the played clip moves to the front";
    EXPECT_NE(walker_->m_FootstepSounds[0], last) << "never the same clip twice running";
    last = walker_->m_FootstepSounds[0];
    before = now;
    ++steps;
  }
  // The checks in the loop run just when a step is heard, so this makes sure that the 4 s of
  // walking had some.
  EXPECT_GT(steps, 5);
}

TEST_F(Walker, PushesABodyItWalksIntoButNotTheOneItStandsOn) {
  engine::Rigidbody* crate = nullptr;
  engine::Rigidbody* raft = nullptr;
  MakeWalker();
  Build([&] {
    GameObject* c = GameObject::Create("Crate");
    // The crate's near face is at z = 1.5 and the walker has a radius of 0.4, so they touch after
    // about 1.1 of walking.
    c->GetTransform().SetPosition({0, 0.5f, 2.0f});
    c->AddComponent<engine::BoxCollider>()->SetSize({1, 1, 1});
    crate = c->AddComponent<engine::Rigidbody>();
    crate->SetMass(0.1f);
    GameObject* r = GameObject::Create("Raft");
    r->GetTransform().SetPosition({30, 0.25f, 0});
    r->AddComponent<engine::BoxCollider>()->SetSize({6, 0.5f, 6});
    raft = r->AddComponent<engine::Rigidbody>();
    // Both bodies are very light, so even a small push would show in their positions.
    raft->SetMass(0.1f);
  });
  Frames(2);
  Axis("Vertical", 1.0f);
  const float crateStart = crate->GetTransform().Position().z;
  Frames(6);
  EXPECT_GT(crate->GetTransform().Position().z, crateStart + 0.3f) << "walked into: pushed";

  Axis("Vertical", 0.0f);
  // The raft's top is at y = 0.5 and the feet arrive at 1.6 - 0.9 = 0.7, just above it. Its deck
  // runs from z = -3 to 3, which leaves room to walk forward from -2.
  walker_->GetTransform().SetPosition({30, 1.6f, -2.0f});
  Frames(4);
  Axis("Vertical", 1.0f);
  const Vector3 raftStart = raft->GetTransform().Position();
  Frames(3);  // walks across the raft's top, staying on it
  // Standing on the raft puts the walker's centre near 1.4, on the ground near 0.9. A height above
  // 1.2 shows that it hasn't stepped off, without which the next checks would prove nothing.
  EXPECT_GT(walker_->GetTransform().Position().y, 1.2f);
  EXPECT_NEAR(raft->GetTransform().Position().z, raftStart.z, 0.02f) << "stood on: not pushed";
  EXPECT_NEAR(raft->GetTransform().Position().x, raftStart.x, 0.02f);
}
