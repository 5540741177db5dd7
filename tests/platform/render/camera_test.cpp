// Camera projection between world, screen and viewport, and which camera is the main one.
#include <cmath>

#include "platform/render/camera.h"
#include "platform/ui/screen.h"
#include "tests/platform/render/render_fixture.h"

namespace rendertest {
namespace {

using namespace engine;

// The euler angles are in degrees and go to SetEulerAngles unchanged.
struct Pose {
  Vector3 position;
  Vector3 euler;
};

// The first pose is the identity, so tests that don't care about placement use kPoses[0] and can
// state expected points in plain world coordinates. The others mix an offset with turns, and the
// last one adds roll.
const Pose kPoses[] = {
    {{0, 0, 0}, {0, 0, 0}},
    {{3, 4, -10}, {0, 90, 0}},
    {{-2, 10, 5}, {45, 30, 0}},
    {{1, 1, 1}, {-20, 200, 15}},
};

class CameraTest : public RenderTest {
 protected:
  // Each call makes a new object and leaves earlier ones alive, so cameras pile up within a test.
  // The tag is left alone, which means a test that wants a main camera has to set it.
  Camera* MakeCamera(const Pose& p, bool ortho = false) {
    GameObject* o = Make("Camera");
    o->GetTransform().SetPosition(p.position);
    o->GetTransform().SetEulerAngles(p.euler);
    Camera* c = o->AddComponent<Camera>();
    c->SetOrthographic(ortho);
    return c;
  }
};

TEST_F(CameraTest, RayThroughTheScreenCentreIsTheForwardDirection) {
  for (const Pose& p : kPoses) {
    Camera* c = MakeCamera(p);
    // Half of the 1280 by 720 screen, so the ray has no sideways or upward part in any pose.
    Ray r = c->ScreenPointToRay({640, 360, 0});
    const Transform& t = c->GetTransform();
    EXPECT_TRUE(Near(r.direction, t.Forward())) << p.euler.x << " " << p.euler.y;
    // The ray begins on the near plane, not at the camera's own position.
    EXPECT_TRUE(Near(r.origin, t.Position() + t.Forward() * c->NearClipPlane()));
  }
}

TEST_F(CameraTest, WorldToScreenAndBackReturnsThePoint) {
  const Vector3 points[] = {{0, 0, 5}, {1, 2, 3}, {-4, 1, 20}, {10, -3, 7}};
  for (bool ortho : {false, true}) {
    for (const Pose& p : kPoses) {
      Camera* c = MakeCamera(p, ortho);
      for (const Vector3& local : points) {
        // The points are given in camera space, so local.z is already the depth that the
        // projection should report.
        Vector3 world = c->GetTransform().TransformPoint(local);
        Vector3 screen = c->WorldToScreenPoint(world);
        EXPECT_NEAR(screen.z, local.z, 1e-3f);  // depth in front of the camera
        // The way back needs the depth in screen.z, because x and y alone fix a line and not a
        // point.
        EXPECT_TRUE(Near(c->ScreenToWorldPoint(screen), world)) << ortho << " " << local.x;
      }
    }
  }
}

TEST_F(CameraTest, ScreenEdgesAreTheEdgesOfTheFieldOfView) {
  Camera* c = MakeCamera({{0, 0, 0}, {0, 0, 0}});
  const float h = std::tan(30.0f * Mathf::Deg2Rad) * 10.0f;  // half height at 10 m for 60 degrees
  // The field of view is vertical and the width follows from the aspect: h is about 5.77, so w is
  // about 10.26.
  const float w = h * 1280.0f / 720.0f;
  // Screen y grows upward: the top edge is 720 and the bottom left corner is (0, 0).
  EXPECT_TRUE(Near(c->WorldToScreenPoint({0, h, 10}), {640, 720, 10}));
  EXPECT_TRUE(Near(c->WorldToScreenPoint({-w, -h, 10}), {0, 0, 10}));
  // Viewport coordinates run from 0 to 1 across the screen, while z stays a distance in world
  // units. So (1, 1, 10) is the top right corner at 10 m.
  EXPECT_TRUE(Near(c->ViewportToWorldPoint({1, 1, 10}), {w, h, 10}));
  EXPECT_TRUE(Near(c->ViewportToWorldPoint({0.5f, 0.5f, 2}), {0, 0, 2}));
  // A ray through the top edge climbs at half the field of view.
  Ray top = c->ScreenPointToRay({640, 720, 0});
  EXPECT_NEAR(Vec3::Angle(top.direction, Vec3::Forward()), 30.0f, 1e-3f);
}

TEST_F(CameraTest, OrthographicRaysAreParallel) {
  Camera* c = MakeCamera({{0, 0, 0}, {0, 0, 0}}, true);
  c->SetOrthographicSize(2.0f);
  Ray corner = c->ScreenPointToRay({0, 720, 0});
  EXPECT_TRUE(Near(corner.direction, Vec3::Forward()));
  // The orthographic size is half the view's height, so the left edge lies at -2 * 1280 / 720,
  // about -3.56. Only the origin varies from pixel to pixel, and its z of 0.3 is the near plane.
  EXPECT_TRUE(Near(corner.origin, {-2.0f * 1280.0f / 720.0f, 2.0f, 0.3f}));
}

TEST_F(CameraTest, PixelSizeFollowsTheScreen) {
  Camera* c = MakeCamera(kPoses[0]);
  EXPECT_EQ(c->PixelWidth(), 1280);
  EXPECT_EQ(c->PixelHeight(), 720);
  // The camera was made before the resize, so the checks below fail if it keeps the size it saw at
  // creation.
  Screen::SetResolution(800, 600);
  EXPECT_EQ(c->PixelWidth(), 800);
  EXPECT_EQ(c->PixelHeight(), 600);
  EXPECT_FLOAT_EQ(c->Aspect(), 800.0f / 600.0f);
}

TEST_F(CameraTest, PointOnTheCameraPlaneProjectsToFiniteNumbers) {
  Camera* c = MakeCamera(kPoses[0]);
  // This point has depth 0 for an unrotated camera at the origin, where a plain perspective divide
  // would divide by zero.
  Vector3 s = c->WorldToScreenPoint({1, 0, 0});
  EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y));
  c->SetOrthographic(true);
  // A zero size gives a view without height, the same hazard for the orthographic scale.
  c->SetOrthographicSize(0.0f);
  s = c->WorldToScreenPoint({1, 0, 0});
  EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y));
}

TEST_F(CameraTest, SettingsAreKeptInTheirRanges) {
  Camera* c = MakeCamera(kPoses[0]);
  c->SetFieldOfView(200.0f);
  // Values out of range are clamped and not refused: 200 becomes 179, and a near plane of 0
  // becomes 0.01.
  EXPECT_FLOAT_EQ(c->FieldOfView(), 179.0f);
  c->SetNearClipPlane(0.0f);
  EXPECT_FLOAT_EQ(c->NearClipPlane(), 0.01f);
  c->SetCullingMask(1 << 3);
  EXPECT_EQ(c->CullingMask(), 8);
}

TEST_F(CameraTest, MainIsTheEnabledMainCameraWithTheLowestDepth) {
  EXPECT_EQ(Camera::Main(), nullptr);
  Camera* untagged = MakeCamera(kPoses[0]);
  // The lowest depth of the three, yet it must never win, since it lacks the tag.
  untagged->SetDepth(-10);
  Camera* high = MakeCamera(kPoses[0]);
  high->GetGameObject().SetTag("MainCamera");
  high->SetDepth(5);
  Camera* low = MakeCamera(kPoses[0]);
  low->GetGameObject().SetTag("MainCamera");
  low->SetDepth(-1);
  EXPECT_EQ(Camera::Main(), low);
  low->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), high);
  low->SetEnabled(true);
  // The component is enabled again here, so the inactive object alone has to rule it out.
  low->GetGameObject().SetActive(false);
  EXPECT_EQ(Camera::Main(), high);
  Destroy(&high->GetGameObject());
  // A frame runs before the last question so that the destruction has taken effect. What remains
  // is an inactive tagged camera and an untagged one, so there is no main camera.
  Pump();
  EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(CameraTest, AllCamerasAreTheEnabledOnesInDepthOrder) {
  Camera* a = MakeCamera(kPoses[0]);
  a->SetDepth(2);
  Camera* b = MakeCamera(kPoses[0]);
  b->SetDepth(-1);
  Camera* c = MakeCamera(kPoses[0]);
  c->SetDepth(2);
  Camera* off = MakeCamera(kPoses[0]);
  off->SetEnabled(false);
  // Cameras a and c tie at depth 2 and keep the order in which they were made.
  EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{b, a, c}));
}

}  // namespace
}  // namespace rendertest
