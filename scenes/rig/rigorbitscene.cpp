/*
 * Builds the orbit range: ground, a wall, a turret with a barrel, and a camera that circles the
 * turret. The barrel carries both the trigger and the spread shot, so a key press becomes a
 * message on that one object. The shot knows its bullet hole only by template name, so the
 * template has to be registered before the first volley.
 */
#include "scenes/rig/rigorbitscene.h"

#include <string>

#include "combat/rig/cameradefault.h"
#include "combat/rig/destroy.h"
#include "combat/rig/raycastfire_assault.h"
#include "platform/core/runstats.h"
#include "platform/render/camera.h"
#include "platform/render/meshrenderer.h"
#include "scenes/common/uibuild.h"
#include "scenes/rig/rigbuild.h"
#include "scenes/rig/rigtrigger.h"

using namespace engine;

namespace scenes {

namespace {

constexpr const char* kBulletHole = "RigBulletHole";

}  // namespace

void RegisterRigOrbitTemplates() {
  Templates::Register(kBulletHole, [](GameObject& root) {
    root.AddComponent<MeshRenderer>();
    // Holes fade after a while, so a held-down trigger never piles them up.
    root.AddComponent<rig::DestroyExplosion>()->lifetime = 10.0f;
    // Counted as a hole is made, so the figure is the number of holes made, not of those still on
    // the wall.
    RunStats::Add("bullet_holes", 1);
  });
}

void BuildRigOrbitScene() {
  // Adding 0 puts both figures in the report even if no shot is fired.
  for (const char* key : {"volleys", "bullet_holes"}) RunStats::Add(key, 0);
  GameObject* root = GameObject::Create("RigOrbitRange");
  Transform* at = &root->GetTransform();
  // Holes go on plain surfaces only: the wall takes them, the tagged ground does not.
  RigBlock("Ground", at, {0, -0.5f, 0}, {60, 1, 60}, "Concrete");
  // Centred at height 2 and 6 high, the wall reaches from -1 to 5. The barrel, at 1 + 0.5 = 1.5,
  // points well inside it.
  RigBlock("Wall", at, {0, 2, 20}, {12, 6, 0.5f}, "Untagged");

  GameObject* turret = GameObject::Create("Turret", at);
  turret->GetTransform().SetLocalPosition({0, 1, 0});
  turret->AddComponent<MeshRenderer>();
  GameObject* barrel = GameObject::Create("Barrel", &turret->GetTransform());
  barrel->GetTransform().SetLocalPosition({0, 0.5f, 0.8f});
  auto* spread = barrel->AddComponent<rig::RayCastFire_Assault>();
  spread->projectilecount = 6;
  spread->inaccuracy = 0.05f;
  spread->impactnormal = {kBulletHole};
  // The trigger must sit on the barrel, because it sends its message to its own object and the
  // spread shot listens there.
  barrel->AddComponent<RigTrigger>();

  GameObject* eye = GameObject::Create("OrbitCamera", at);
  eye->SetTag("MainCamera");
  eye->GetTransform().SetLocalPosition({0, 3, -8});
  eye->AddComponent<Camera>();
  auto* orbit = eye->AddComponent<rig::CameraDefault>();
  orbit->TargetLookAt = turret;
  orbit->Distance = 6.0f;

  Canvas* canvas = ui::MakeCanvas("OrbitCanvas", 5);
  ui::MakeText("Help", &canvas->GetTransform(), "Drag with the left button to orbit, wheel to zoom, F to fire",
               {900, 60}, {0, 300});
}

}  // namespace scenes
