/*
 * Builds the city's four-mission chain on top of a city and HUD that already exist.
 * BuildKitCityMissions puts the radar and start button on the HUD, places four markers with their
 * target, gunmen, passer-by and ammunition, and then sets out anchors for street furniture and
 * skyline towers. Nearly every place is worked out from the KitCitySize passed along, so markers,
 * targets and anchors move together when the city's measures change. The mission index, 0 to 3,
 * ties a marker's name, place and payment together. Streamed pieces are registered as named
 * templates, and the anchors refer to them by that name alone.
 */
#include "scenes/kit/kitcitymissions.h"

#include <memory>

#include "kit/combat/maincharacter.h"
#include "kit/combat/mainhud.h"
#include "kit/crowdsim/genericindividual.h"
#include "kit/fieldkit/indicatorshandler.h"
#include "kit/fieldkit/minimapbase.h"
#include "kit/fieldkit/minimaphandler.h"
#include "kit/fieldkit/minimapindicator.h"
#include "kit/fieldkit/minimapinformer.h"
#include "kit/foundations/basicfunctions.h"
#include "kit/questline/mission_drivetoplace.h"
#include "kit/questline/mission_getcash.h"
#include "kit/questline/mission_killsomeone.h"
#include "kit/questline/mission_story.h"
#include "kit/questline/missionhandler.h"
#include "kit/sandlot/subscene.h"
#include "kit/sandlot/subscenehandler.h"
#include "platform/audio/audioclips.h"
#include "platform/audio/audiosource.h"
#include "platform/core/core.h"
#include "platform/physics/boxcollider.h"
#include "platform/physics/capsulecollider.h"
#include "platform/physics/charactercontroller.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/meshfilter.h"
#include "platform/render/meshrenderer.h"
#include "platform/render/primitive.h"
#include "platform/ui/recttransform.h"
#include "scenes/kit/kitarmory.h"
#include "scenes/kit/kitarmoryprops.h"
#include "scenes/kit/kitcityvehicles.h"
#include "scenes/kit/kitvirtualbutton.h"

namespace scenes {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

constexpr float kMarkerReach = 3.0f;   // side of the marker's trigger cube
constexpr float kMarkerHeight = 1.0f;  // its centre above the ground
constexpr float kMapSize = 200.0f;     // the disc, in HUD pixels
// Screen places are fractions with y counted upward, while kMapSize is in pixels; the two units
// must not be mixed.
const Vector3 kMapPlace{0.12f, 0.78f, 0.0f};    // top left of the screen
const Vector3 kStartButtonPlace{0.5f, 0.3f, 0.0f};
const Vector3 kStartButtonSize{0.25f, 0.1f, 1.0f};
constexpr float kLampHeight = 4.0f;
constexpr float kSkylineHeight = 30.0f;
constexpr float kSkylineOut = 60.0f;  // beyond the city's ground
constexpr float kStandHeight = 1.1f;

// A passer-by of the north road who stands on his own rather than on a path's point:
// the handler keeps him near the camera like any pedestrian, and nobody pools him.
class KitCityBystander : public QVX::Crowdsim::GenericIndividual {
 public:
  // Agrees unconditionally, since there is no path point whose state could decide it for him.
  bool CanBeEnabled() override { return true; }
};

// Adds only a mesh and a renderer. Whatever should block or trigger needs its own collider from
// the caller. The material is shared, so a change to it shows on each object built with it. A null
// parent leaves the object at the top of the scene.
GameObject* Look(const std::string& name, engine::PrimitiveType shape, Transform* parent,
                 const std::shared_ptr<engine::Material>& material) {
  GameObject* o = GameObject::Create(name, parent);
  o->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Primitive::SharedMesh(shape));
  o->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
  return o;
}

// The search includes inactive objects, so a HUD that is switched off is still found. Null means
// there is no HUD, and callers have to cope with that.
GameObject* Hud() {
  auto* hud = GameObject::FindObjectOfType<QVX::Armory::MainHUD>(true);
  return hud ? &hud->GetGameObject() : nullptr;
}

// The radar in the HUD's top left: the disc and the indicator layer under the map.
void Minimap() {
  GameObject* hud = Hud();
  // Without a HUD the map is still built, only with no parent.
  GameObject* map = GameObject::Create("MiniMap", hud ? &hud->GetTransform() : nullptr);
  engine::RectTransform::Of(*map).SetSizeDelta({kMapSize, kMapSize});
  map->GetTransform().SetLocalPosition(kMapPlace);
  GameObject* disc = GameObject::Create("MinimapBase", &map->GetTransform());
  engine::RectTransform::Of(*disc).SetSizeDelta({kMapSize, kMapSize});
  disc->AddComponent<QVX::Fieldkit::MinimapBase>();
  GameObject* layer = GameObject::Create("Indicators", &map->GetTransform());
  engine::RectTransform::Of(*layer).SetSizeDelta({kMapSize, kMapSize});
  layer->AddComponent<QVX::Fieldkit::IndicatorsHandler>();
  auto* handler = map->AddComponent<QVX::Fieldkit::MiniMapHandler>();
  // Both distances get the same constant, so the current range starts out equal to its maximum.
  handler->distanceFromPlayer = KitCityMinimapRange;
  handler->maximunDistanceFromPlayer = KitCityMinimapRange;
  map->AddComponent<QVX::Fieldkit::MiniMapInformer>();
}

// The HUD's start button, pressed while the description shows at a marker.
void StartButton() {
  GameObject* hud = Hud();
  GameObject* button =
      hud ? QVX::Basics::BasicFunctions::GetGameObjectInChildsByName(&hud->GetTransform(), "MissionStartingButton")
          : nullptr;
  // No HUD, or a HUD without that child, leaves the scene without a start button and the rest of
  // the build goes on.
  if (!button) return;
  button->GetTransform().SetLocalPosition(kStartButtonPlace);
  button->GetTransform().SetLocalScale(kStartButtonSize);
  // The button is bound to the mission class's own constant, so the press and the mission's check
  // cannot drift apart in spelling.
  button->AddComponent<KitVirtualButton>(QVX::Questline::GenericMission::START_BUTTON);
}

// A glowing marker on the ground with its trigger; `T` decides the mission.
template <class T>
T* Marker(const KitCitySize& size, int index, const std::string& text) {
  // The index has to be unique and within 0 to 3, because name, place and payment are all looked
  // up by it. Index 0 gives MissionMarker_1, the 500 payment and the marker beside the parked car.
  auto glow = std::make_shared<engine::Material>("CityMissionMarker");
  glow->SetMainTexture(KitCityMissionIcon);
  GameObject* marker = Look(KitCityMissionMarkerName(index), engine::PrimitiveType::Quad, nullptr, glow);
  marker->GetTransform().SetPosition(KitCityMissionMarkerPosition(size, index));
  auto* trigger = marker->AddComponent<engine::BoxCollider>();
  trigger->SetSize({kMarkerReach, kMarkerReach, kMarkerReach});
  trigger->SetIsTrigger(true);
  T* mission = marker->AddComponent<T>();
  // These fields are filled after AddComponent has returned, so code in T that runs while it is
  // being added still sees the defaults.
  mission->index = index;
  mission->missionText = text;
  mission->missionPayment = KitCityMissionPayment(index);
  return mission;
}

// A flat disc, 3 across and 0.05 in vertical scale, with no collider, so a car can roll onto it.
// The indicator component is what puts it on the minimap.
GameObject* DriveTarget(const KitCitySize& size) {
  auto flag = std::make_shared<engine::Material>("CityDriveTarget");
  flag->SetMainTexture(KitCityTargetIcon);
  GameObject* target = Look(KitCityDriveTargetName, engine::PrimitiveType::Cylinder, nullptr, flag);
  target->GetTransform().SetPosition(KitCityDriveTargetPosition(size));
  target->GetTransform().SetLocalScale({3.0f, 0.05f, 3.0f});
  target->AddComponent<QVX::Fieldkit::MiniMapIndicator>()->indicatorTexture = KitCityTargetIcon;
  return target;
}

// A gunman as the kit's AI soldiers are: the hero's body and weapons, no player camera.
QVX::Armory::MainCharacter* Enemy(const KitCitySize& size, int n) {
  // The root sits at the body's centre, not at the feet, which is why the figure and the hit
  // capsule below need no offset of their own.
  GameObject* root = GameObject::Create(KitCityEnemyName(n));
  // Standing like the hero does: the controller's centre above the road, facing south.
  root->GetTransform().SetPositionAndRotation(KitCityEnemyPosition(size, n) + Vector3(0.0f, kStandHeight, 0.0f),
                                              engine::Quat::Euler(0.0f, 180.0f, 0.0f));
  auto* walker = root->AddComponent<engine::CharacterController>();
  walker->SetHeight(1.8f);
  walker->SetRadius(0.4f);
  auto* enemy = root->AddComponent<QVX::Armory::MainCharacter>();
  enemy->AIType = QVX::Generic::GenericMainCharacter::cAIType::enemy;
  enemy->HitReceivedSoundList = {engine::AudioClips::Register("KitHeroHit", 0.3f)};
  enemy->sound_weDead = engine::AudioClips::Register("KitHeroDead", 1.5f);
  GameObject* container = GameObject::Create("PlayerContainer", &root->GetTransform());
  GameObject* eyes = GameObject::Create("FirstPersonCamera", &container->GetTransform());
  eyes->GetTransform().SetLocalPosition({0.0f, 0.8f, 0.0f});
  eyes->AddComponent<engine::Camera>();  // switched off when the soldier wakes
  eyes->AddComponent<engine::AudioSource>()->SetPlayOnAwake(false);
  GameObject* arms = GameObject::Create("MainMesh", &eyes->GetTransform());
  // The required names that are not skipped become plain children of MainMesh, so a name added to
  // that list gets its object here without further work. The four skipped ones are made by hand in
  // their own places in the tree; without the skip each would exist twice under one name.
  for (const std::string& part : QVX::Armory::MainCharacter::RequiredPartNames()) {
    if (part == "PlayerContainer" || part == "FirstPersonCamera" || part == "MainMesh" || part == "CharacterRigidBody")
      continue;
    GameObject* o = GameObject::Create(part, &arms->GetTransform());
    if (part == "PlayerAim") o->GetTransform().SetLocalPosition({0.0f, 0.0f, 10.0f});  // straight ahead
    if (part == "WeapongLight" || part == "Spotlight") o->AddComponent<engine::Light>()->SetEnabled(false);
  }
  GameObject* body = GameObject::Create("CharacterRigidBody", &root->GetTransform());
  auto* hit = body->AddComponent<engine::CapsuleCollider>();
  hit->SetHeight(1.8f);
  hit->SetRadius(0.4f);
  // The hit capsule has the same size and place as the walking controller. As a trigger it
  // registers contact without pushing against that controller.
  hit->SetIsTrigger(true);
  auto suit = std::make_shared<engine::Material>("CityGunman");
  Look("Figure", engine::PrimitiveType::Capsule, &root->GetTransform(), suit);
  // Comes last, so that the soldier is armed only once his whole tree of parts exists.
  ArmKitHero(*enemy);
  return enemy;
}

// Unlike a gunman, his root is at his feet on the road. Controller and figure are therefore both
// raised by 0.9, half his height of 1.8.
QVX::Crowdsim::GenericIndividual* Bystander(const KitCitySize& size) {
  GameObject* root = GameObject::Create(KitCityBystanderName);
  root->GetTransform().SetPosition(KitCityEnemyPosition(size, 0));
  auto* walker = root->AddComponent<engine::CharacterController>();
  walker->SetHeight(1.8f);
  walker->SetRadius(0.35f);
  walker->SetCenter({0.0f, 0.9f, 0.0f});
  auto coat = std::make_shared<engine::Material>("CityBystander");
  Look("Figure", engine::PrimitiveType::Capsule, &root->GetTransform(), coat)
      ->GetTransform()
      .SetLocalPosition({0.0f, 0.9f, 0.0f});
  return root->AddComponent<KitCityBystander>();
}

// Creates targets and people together with the mission that refers to them. The handler is
// optional here: without one only the gunmen's icon stays unset.
void Missions(const KitCitySize& size) {
  if (QVX::Questline::MissionHandler* handler = GameObject::FindObjectOfType<QVX::Questline::MissionHandler>(true))
    handler->genericEnemiesIndicator = KitCityEnemyIcon;
  auto* drive = Marker<QVX::Questline::Mission_DriveToPlace>(size, 0, "Drive the parked car to the north end of the avenue");
  drive->placeToGo.Reset(DriveTarget(size));
  drive->weCanUseACar = true;
  Marker<QVX::Questline::Mission_GetCash>(size, 1, "Earn " + std::to_string(KitCityCashTarget) + "$ in the streets")
      ->cashTarget = KitCityCashTarget;
  auto* kill = Marker<QVX::Questline::Mission_KillSomeone>(size, 2, "Shoot the gunmen of the north road; spare the passer-by");
  // Counts from 1 because place 0 belongs to the passer-by, who goes into the crowd list and not
  // the enemy list.
  for (int n = 1; n <= KitCityEnemies; ++n) kill->enemyList.emplace_back(Enemy(size, n));
  kill->crowdList.emplace_back(Bystander(size));
  auto* story = Marker<QVX::Questline::Mission_Story>(size, 3, "The city is yours");
  // The story marker has to exist before the link can point at it, hence its creation ahead of
  // this line.
  kill->linkedMission.Reset(story);
  // Ammunition where the shooting missions are, on the avenue's free half.
  for (int k = 0; k < KitCityAmmunitionBoxes; ++k) BuildKitAmmunitionBox(KitCityAmmunitionBoxPosition(size, k));
}

// ---- streamed pieces ----

void BuildFurniture(GameObject& root, const KitCitySize& size) {
  // Positions are local to the block's centre. With a block of 40 and a sidewalk of 4, lamps stand
  // 19.6 out on both axes. Benches stand 16.5 out and, being 0.5 deep, leave 0.25 free to the
  // sidewalk's inner edge at 16.
  auto iron = std::make_shared<engine::Material>("CityLampPost");
  auto wood = std::make_shared<engine::Material>("CityBench");
  // Lamps at the kerb's corners, benches against the building's west and east walls:
  // no colliders, so that nobody walking the sidewalk is stopped by them.
  const float kerb = size.blockSize * 0.5f - 0.4f;
  const float wall = size.blockSize * 0.5f - size.sidewalk + 0.5f;
  for (int k = 0; k < 4; ++k) {
    // The four values of k give the corners in the order (-,-), (+,-), (-,+), (+,+).
    const float sx = k % 2 == 0 ? -1.0f : 1.0f, sz = k < 2 ? -1.0f : 1.0f;
    GameObject* lamp = Look("LampPost_" + std::to_string(k + 1), engine::PrimitiveType::Cylinder, &root.GetTransform(), iron);
    lamp->GetTransform().SetLocalPosition({sx * kerb, kLampHeight * 0.5f, sz * kerb});
    lamp->GetTransform().SetLocalScale({0.2f, kLampHeight * 0.5f, 0.2f});
  }
  for (int k = 0; k < 2; ++k) {
    GameObject* bench = Look("Bench_" + std::to_string(k + 1), engine::PrimitiveType::Cube, &root.GetTransform(), wood);
    bench->GetTransform().SetLocalPosition({(k == 0 ? -1.0f : 1.0f) * wall, 0.25f, 0.0f});
    bench->GetTransform().SetLocalScale({0.5f, 0.5f, 2.0f});
  }
}

// Three towers in a row along x, 30, 39 and 48 high. Their centres are 14 apart and each is 10
// wide, which leaves gaps of 4. Each is raised by half its height to stand on the ground.
void BuildSkyline(GameObject& root) {
  auto glass = std::make_shared<engine::Material>("CitySkyline");
  for (int k = 0; k < 3; ++k) {
    const float h = kSkylineHeight * (1.0f + 0.3f * static_cast<float>(k));
    GameObject* tower = Look("Tower_" + std::to_string(k + 1), engine::PrimitiveType::Cube, &root.GetTransform(), glass);
    tower->GetTransform().SetLocalPosition({static_cast<float>(k - 1) * 14.0f, h * 0.5f, 0.0f});
    tower->GetTransform().SetLocalScale({10.0f, h, 10.0f});
    tower->AddComponent<engine::BoxCollider>();
  }
}

// The piece must be a name registered in Streaming; the anchor itself holds no geometry.
void Anchor(const std::string& name, const Vector3& at, const char* piece, float reach, Transform* parent) {
  GameObject* anchor = GameObject::Create(name, parent);
  anchor->GetTransform().SetPosition(at);
  auto* sub = anchor->AddComponent<QVX::Sandlot::SubScene>();
  sub->subScenePrefab = {piece};
  sub->loadingDistance = reach;
}

void Streaming(const KitCitySize& size) {
  // The size is captured by value because the builder outlives this call; a captured reference
  // could dangle by the time a block is streamed in. Registering before the anchors are made means
  // no anchor names an unknown template.
  engine::Templates::Register(KitCityFurnitureTemplate, [size](GameObject& root) { BuildFurniture(root, size); });
  engine::Templates::Register(KitCitySkylineTemplate, BuildSkyline);
  GameObject* handler = GameObject::Create("SubSceneHandler");
  handler->AddComponent<QVX::Sandlot::SubSceneHandler>();
  Transform* parent = &handler->GetTransform();
  for (int i = 0; i < size.blocksX; ++i)
    for (int j = 0; j < size.blocksZ; ++j)
      Anchor("StreetFurniture_" + std::to_string(i) + "_" + std::to_string(j), KitCityBlockCentre(size, i, j),
             KitCityFurnitureTemplate, KitCityFurnitureReach, parent);
  // Towers round the city, past the edge of its ground: the four sides and corners.
  const Vector3 low = KitCityCrossing(size, 0, 0), high = KitCityCrossing(size, size.blocksX, size.blocksZ);
  const Vector3 mid = (low + high) * 0.5f;
  // Measured from the outermost crossings: half a road, 20 of ground and 60 beyond. A road 8 wide
  // gives 4 + 20 + 60 = 84.
  const float out = size.roadWidth * 0.5f + 20.0f + kSkylineOut;
  int n = 0;
  for (int dx = -1; dx <= 1; ++dx)
    for (int dz = -1; dz <= 1; ++dz) {
      // Skips the middle cell, which would put towers inside the city. The other eight are
      // numbered 1 to 8 in loop order, so Skyline_2 is the low-x side at mid z.
      if (dx == 0 && dz == 0) continue;
      const float x = dx < 0 ? low.x - out : dx > 0 ? high.x + out : mid.x;
      const float z = dz < 0 ? low.z - out : dz > 0 ? high.z + out : mid.z;
      Anchor("Skyline_" + std::to_string(++n), {x, 0.0f, z}, KitCitySkylineTemplate, KitCitySkylineReach, parent);
    }
}

}  // namespace

std::string KitCityMissionMarkerName(int index) { return "MissionMarker_" + std::to_string(index + 1); }
std::string KitCityEnemyName(int n) { return "Gunman_" + std::to_string(n); }

// An index outside the table pays nothing. If KitCityMissionCount grows without a new entry here,
// the added mission pays 0 as well, since the rest of the array is filled with zeros.
int KitCityMissionPayment(int index) {
  const int payments[KitCityMissionCount] = {500, 300, 700, 0};
  return index >= 0 && index < KitCityMissionCount ? payments[index] : 0;
}

// Along the west sidewalk of the first column of blocks: the drive starts beside the
// parked car, the cash and the story wait where the drive ends, the gunmen's mission at
// the corner next to the north road.
Vector3 KitCityMissionMarkerPosition(const KitCitySize& size, int index) {
  // Example with a block of 40 and a sidewalk of 4: side is 18, the sidewalk's middle, and quarter
  // is 10. The z offsets are then -6, -10, 18 and 2 for missions 0 to 3, the first in the first
  // row of blocks and the others in the last.
  const int north = size.blocksZ - 1;
  const float side = size.blockSize * 0.5f - size.sidewalk * 0.5f;
  const float quarter = size.blockSize * 0.25f;
  const Vector3 offsets[KitCityMissionCount] = {{-side, 0.0f, -quarter * 0.6f}, {-side, 0.0f, -quarter},
                                                {-side, 0.0f, side}, {-side, 0.0f, quarter * 0.2f}};
  const int blocks[KitCityMissionCount] = {0, north, north, north};
  // A bad index falls back to the first marker's place, whereas the payment for it falls back to
  // 0.
  const int k = index >= 0 && index < KitCityMissionCount ? index : 0;
  return KitCityBlockCentre(size, 0, blocks[k]) + offsets[k] + Vector3(0.0f, kMarkerHeight, 0.0f);
}

// Straight up the free outer half of the west avenue from the parked car.
Vector3 KitCityDriveTargetPosition(const KitCitySize& size) {
  // Keeps the car's x, so the drive is a straight line in z. With three rows of blocks the target
  // lies two pitches ahead; with a single row it coincides with the parked car.
  const Vector3 parked = KitCityParkedCarPosition(size);
  return {parked.x, 0.0f, parked.z + KitCityPitch(size) * static_cast<float>(size.blocksZ - 1)};
}

// The gunmen on the free outer half of the north road, above the first block of the
// last row; n = 0 is the passer-by's place, west of them at the corner.
Vector3 KitCityEnemyPosition(const KitCitySize& size, int n) {
  const Vector3 centre = KitCityBlockCentre(size, 0, size.blocksZ - 1);
  // Three quarters across the road is the middle of its outer half. A block of 40 and a road of 8
  // give 20 + 6 = 26 from the block's centre.
  const float road = size.blockSize * 0.5f + size.roadWidth * 0.75f;
  if (n <= 0) return centre + Vector3(-road, 0.0f, road);
  // Gunmen stand 10 apart starting just west of the centre: x offsets -2, 8, 18 for n = 1, 2, 3.
  return centre + Vector3(-2.0f + 10.0f * static_cast<float>(n - 1), 0.0f, road);
}

Vector3 KitCityAmmunitionBoxPosition(const KitCitySize& size, int k) {
  // Box 0 goes with the cash marker and any other k with the gunmen's marker, so a third box would
  // land on the second. Each lies 0.15 of a block south of its marker, 6 for a block of 40.
  const Vector3 cash = KitCityMissionMarkerPosition(size, k == 0 ? 1 : 2);
  return {KitCityDriveTargetPosition(size).x - 1.0f, 0.5f, cash.z - size.blockSize * 0.15f};
}

// The HUD has to be there before this call, and the mission handler too if the gunmen are to get
// their icon; neither is created here.
void BuildKitCityMissions(const KitCitySize& size) {
  Minimap();
  StartButton();
  Missions(size);
  Streaming(size);
}

}  // namespace scenes
