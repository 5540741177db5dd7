/*
 * Checks which camera counts as the real one and when it renders. A primary camera comes first,
 * then the camera registered by a marker, then the engine's main camera, and null if there is
 * none. Setting a primary disables the registered camera, and clearing or destroying that primary
 * enables it again. The registry is reached through static calls, so the tests also cover what is
 * left in it after objects and scenes go away.
 */
#include "kit/foundations/wearethemaincamera.h"

#include "kitfixture.h"
#include "platform/render/camera.h"

using engine::Camera;
using engine::GameObject;
using QVX::Basics::WeAreTheMainCamera;

class CameraRegistryTest : public KitTest {
 protected:
  Camera* MakeCamera(const std::string& name, bool main, bool marker) {
    GameObject* o = GameObject::Create(name);
    if (main) o->SetTag("MainCamera");
    Camera* c = o->AddComponent<Camera>();
    // The marker goes on after the Camera because it looks for one as soon as it is added: on a
    // bare object it logs a warning at once, as the stale marker test shows.
    if (marker) o->AddComponent<WeAreTheMainCamera>();
    return c;
  }
};

TEST_F(CameraRegistryTest, WithoutAMarkerTheEngineMainCameraAnswers) {
  EXPECT_EQ(WeAreTheMainCamera::RealCamera(), nullptr);
  Camera* main = MakeCamera("Main", true, false);
  EXPECT_EQ(WeAreTheMainCamera::RealCamera(), main);
}

TEST_F(CameraRegistryTest, MarkedCameraStandsInForTheMainCamera) {
  MakeCamera("Main", true, false);
  Camera* kit = MakeCamera("Kit", false, true);
  EXPECT_EQ(WeAreTheMainCamera::RealCamera(), kit);
  EXPECT_EQ(WeAreTheMainCamera::RegisteredRealCamera(), kit);
}

TEST_F(CameraRegistryTest, PrimaryCameraReplacesTheRealOneWhileSet) {
  Camera* kit = MakeCamera("Kit", false, true);
  Camera* zone = MakeCamera("SlowMotionCamera", false, false);
  WeAreTheMainCamera::SetPrimaryCamera(zone);
  EXPECT_EQ(WeAreTheMainCamera::RealCamera(), zone);
  EXPECT_FALSE(kit->Enabled()) << "the real camera stops rendering";
  WeAreTheMainCamera::SetPrimaryCamera(nullptr);
  EXPECT_EQ(WeAreTheMainCamera::RealCamera(), kit);
  EXPECT_TRUE(kit->Enabled());
}

TEST_F(CameraRegistryTest, APrimaryDestroyedWithoutAClearCountsAsCleared) {
  Camera* kit = MakeCamera("Kit", false, true);
  Camera* zone = MakeCamera("SlowMotionCamera", false, false);
  WeAreTheMainCamera::SetPrimaryCamera(zone);
  engine::Destroy(&zone->GetGameObject());
  Frames(2);  // nobody reads the registry: the real camera comes back by itself
  EXPECT_TRUE(kit->Enabled());
  EXPECT_EQ(WeAreTheMainCamera::RealCamera(), kit);
  // A later primary still switches it off, and its clear switches it on again.
  Camera* next = MakeCamera("NextZone", false, false);
  WeAreTheMainCamera::SetPrimaryCamera(next);
  EXPECT_FALSE(kit->Enabled());
  EXPECT_EQ(WeAreTheMainCamera::RealCamera(), next);
  WeAreTheMainCamera::SetPrimaryCamera(nullptr);
  EXPECT_TRUE(kit->Enabled());
}

TEST_F(CameraRegistryTest, DestroyingTheMarkerClearsBothCameras) {
  Camera* main = MakeCamera("Main", true, false);
  Camera* kit = MakeCamera("Kit", false, true);
  // The zone camera stays alive here, so a null primary below can come from the marker's end and
  // not from the zone's own destruction.
  WeAreTheMainCamera::SetPrimaryCamera(MakeCamera("Zone", false, false));
  engine::Destroy(&kit->GetGameObject());
  Frames(1);
  EXPECT_EQ(WeAreTheMainCamera::RegisteredRealCamera(), nullptr);
  EXPECT_EQ(WeAreTheMainCamera::PrimaryCamera(), nullptr);
  // With both registry entries gone, the tagged camera answers again.
  EXPECT_EQ(WeAreTheMainCamera::RealCamera(), main);
}

TEST_F(CameraRegistryTest, AnotherMarkersEndLeavesTheRegistry) {
  GameObject* stale = GameObject::Create("Stale");
  auto* staleMarker = stale->AddComponent<WeAreTheMainCamera>();  // no camera: warns, registers nothing
  EXPECT_TRUE(log_.Contains("WARNING: there is no Camera in WeAreTheMainCamera: Stale"));
  Camera* kit = MakeCamera("Kit", false, true);
  // Destroys the component alone. It never registered a camera, so its end must not remove the
  // entry that Kit made in the meantime.
  engine::Destroy(staleMarker);
  Frames(1);
  EXPECT_EQ(WeAreTheMainCamera::RealCamera(), kit);
}

TEST_F(CameraRegistryTest, SceneChangeLeavesNothingDangling) {
  engine_.RegisterScene(0, "A", [this] { MakeCamera("Kit", false, true); });
  engine_.RegisterScene(1, "B", [] {});
  engine_.RequestLoad(0, false);
  Frames(1);
  // Proves that the first scene did register its camera. Without this, the null at the end would
  // also pass if nothing had ever been registered.
  ASSERT_NE(WeAreTheMainCamera::RealCamera(), nullptr);
  engine_.RequestLoad(1, false);
  Frames(1);
  // Scene B has no camera at all, so neither the old marker nor the engine's main camera may
  // answer.
  EXPECT_EQ(WeAreTheMainCamera::RealCamera(), nullptr);
}
