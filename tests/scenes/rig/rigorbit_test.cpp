// The rig's orbit range as the scene authors it: the spread barrel's holes, plain
// surfaces only, and the orbit camera's drag, pitch limits, zoom and reset.
#include "combat/rig/cameradefault.h"
#include "combat/rig/raycastfire_assault.h"
#include "platform/core/runstats.h"
#include "platform/input/inputsystem.h"
#include "scenes/rig/rigorbitscene.h"
#include "tests/gamesupport/gamefixture.h"

using namespace engine;

namespace rigtest {
namespace {

// Loads the orbit range anew for each test and drives it as a player would, by device input and
// stepped frames, then reads the outcome off the scene's objects. Templates and scene must be
// registered before the scene is loaded. One test fires volleys and counts the holes parented to
// the wall; the others turn and zoom the camera and compare its fields with its own limits. Device
// state lasts until it is changed, so the helpers release what they press.
class RigOrbit : public gametest::GameFixture {
 protected:
  RigOrbit() {
    scenes::RegisterRigOrbitTemplates();
    SceneManager::Register(0, scenes::kRigOrbitSceneName, scenes::BuildRigOrbitScene);
    SceneManager::LoadScene(0);
    Step(2);
  }
  InputState& Device() { return engine_.Service<InputSystem>().State(); }
  static rig::CameraDefault& Orbit() { return *GameObject::FindObjectOfType<rig::CameraDefault>(); }
  static Vector3 TurretAt() { return GameObject::Find("Turret")->GetTransform().Position(); }
  static std::vector<GameObject*> Holes() {
    std::vector<GameObject*> out;
    const Transform& wall = GameObject::Find("Wall")->GetTransform();
    for (int i = 0; i < wall.ChildCount(); ++i)
      if (GameObject& o = wall.GetChild(i)->GetGameObject(); o.Name() == "BulletShot") out.push_back(&o);
    return out;
  }
  void Press(KeyCode k) {
    Device().SetKey(k, true);
    Step();
    Device().SetKey(k, false);
    Step();
  }
  // The mouse moved by `delta` over `frames` frames, the left button held or not.
  void Drag(const Vector2& delta, int frames, bool held) {
    Device().SetMouseButton(0, held);
    for (int i = 1; i <= frames; ++i) {
      // Interpolated from start_: frame 1 of 5 in a drag of 200 puts the mouse 40 along, and frame
      // 5 lands exactly on the end.
      Device().SetMousePosition(start_ + delta * (static_cast<float>(i) / static_cast<float>(frames)));
      Step();
    }
    // The end is the next drag's origin; without this the next one would open with a jump back.
    start_ = start_ + delta;
    Device().SetMouseButton(0, false);
    Step();
  }
  Vector2 start_{400, 300};
};

TEST_F(RigOrbit, AVolleyLeavesAHolePerRayOnAPlainWallFacingTheTurretAndNoneOnATaggedOne) {
  const int rays = rig::RayCastFire_Assault::myScript->projectilecount;
  ASSERT_GT(rays, 1);
  struct Case {
    const char* tag;
    size_t holesSoFar;
  };
  // holesSoFar is a running total: the Concrete case expects the same number as the Untagged one
  // because its volley must add nothing.
  for (const Case& c : {Case{"Untagged", static_cast<size_t>(rays)}, Case{"Concrete", static_cast<size_t>(rays)}}) {
    SCOPED_TRACE(c.tag);
    GameObject::Find("Wall")->SetTag(c.tag);
    Press(KeyCode::F);
    EXPECT_EQ(Holes().size(), c.holesSoFar);
  }
  for (GameObject* hole : Holes()) {
    const Vector3 up = hole->GetTransform().Up();
    EXPECT_NEAR(up.z, -1.0f, 1e-3f);  // along the face's normal, towards the turret
    EXPECT_NEAR(hole->GetTransform().Position().z, 19.75f, 1e-3f);
  }
  EXPECT_EQ(RunStats::All().at("volleys"), "2");
  EXPECT_EQ(RunStats::All().at("bullet_holes"), std::to_string(rays));
  StepSeconds(10.1);  // holes go after their lifetime, so a held trigger never piles them up
  EXPECT_TRUE(Holes().empty());
}

TEST_F(RigOrbit, TheCameraSettlesBehindTheTurretAndLooksAtIt) {
  rig::CameraDefault& orbit = Orbit();
  EXPECT_EQ(orbit.mouseX, 0.0f);
  EXPECT_EQ(orbit.mouseY, 10.0f);
  EXPECT_EQ(orbit.startingDistance, 6.0f);
  StepSeconds(2.0);
  // The rest pose: the full starting distance of 6 straight back, swung around the turret by the
  // pitch of 10 degrees.
  const Vector3 expected = TurretAt() + Quat::Euler(10.0f, 0.0f, 0.0f) * Vector3{0, 0, -6};
  const Vector3 at = orbit.GetTransform().Position();
  EXPECT_NEAR(Vec3::Distance(at, expected), 0.0f, 0.01f);
  const Vector3 toTurret = Vec3::Normalize(TurretAt() - at);
  EXPECT_NEAR(Vec3::Dot(orbit.GetTransform().Forward(), toTurret), 1.0f, 1e-4f);
}

TEST_F(RigOrbit, OnlyADragTurnsTheCameraAndItsPitchStaysWithinItsLimits) {
  rig::CameraDefault& orbit = Orbit();
  Drag({200, 0}, 5, false);
  EXPECT_EQ(orbit.mouseX, 0.0f);
  Drag({200, 0}, 5, true);
  const float turned = orbit.mouseX;
  EXPECT_GT(turned, 0.0f);
  // Twice the first drag, the other way: turned - 2 * turned = -turned, which holds only while the
  // yaw is proportional to the mouse's travel.
  Drag({-400, 0}, 5, true);
  EXPECT_NEAR(orbit.mouseX, -turned, 1e-3f);
  struct Case {
    float dy, pitch;
  };
  // Both drags overshoot by far, so the pitch must equal the limit exactly; a falling mouse y
  // raises it.
  for (const Case& c : {Case{-100000, orbit.Y_MaxLimit}, Case{100000, orbit.Y_MinLimit}}) {
    SCOPED_TRACE(c.dy);
    Drag({0, c.dy}, 3, true);
    EXPECT_EQ(orbit.mouseY, c.pitch);
  }
}

TEST_F(RigOrbit, TheWheelZoomsBetweenItsLimitsAndResetGoesBackToTheStart) {
  rig::CameraDefault& orbit = Orbit();
  struct Case {
    float wheel, distance;
  };
  for (const Case& c : {Case{100, orbit.DistanceMin}, Case{-100, orbit.DistanceMax}}) {
    SCOPED_TRACE(c.wheel);
    Device().AddScroll({0, c.wheel});
    Step();
    // The wanted distance is clamped within the frame of the scroll, while Distance eases towards
    // it, hence the second of waiting and the tolerance below.
    EXPECT_EQ(orbit.desiredDistance, c.distance);
    StepSeconds(1.0);
    EXPECT_NEAR(orbit.Distance, c.distance, 0.01f);
  }
  orbit.Reset();
  EXPECT_EQ(orbit.Distance, 6.0f);
  EXPECT_EQ(orbit.desiredDistance, 6.0f);
}

}  // namespace
}  // namespace rigtest
