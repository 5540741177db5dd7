/*
 * Populates the sidewalks: it sets up the pedestrian handler, then builds a closed ring of linked
 * path points around each block, then one scary zone with two safe zones. Ring positions come from
 * KitCityBlockLoop, and the zones use the same inset, so they lie on the line the pedestrians
 * walk. The paths refer to pedestrian templates by name, and BuildKitCity registers those before
 * it calls in here.
 */
#include "scenes/kit/kitcitycrowd.h"

#include <vector>

#include "kit/crowdsim/basicdefines.h"
#include "kit/crowdsim/individualpath.h"
#include "kit/crowdsim/individualpathpoint.h"
#include "kit/crowdsim/scaryzone.h"
#include "kit/foundations/basicfunctions.h"
#include "kit/foundations/genericsafezone.h"
#include "kit/streetlife/individualhandlerextended.h"
#include "platform/audio/audioclips.h"
#include "platform/core/core.h"
#include "platform/physics/boxcollider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/spherecollider.h"
#include "scenes/kit/kitcitytemplates.h"

namespace scenes {

using engine::GameObject;
using engine::Vector3;
using QVX::Crowdsim::IndividualPath;
using QVX::Crowdsim::IndividualPathPoint;

namespace {

// Also keeps the end of one side apart from the start of the next. At zero both would fall on the
// corner, and the direction between them, used for the point's rotation, would be a zero vector.
constexpr float kCornerCut = 1.0f;
const Vector3 kPointTrigger{1.2f, 2.0f, 1.2f};
constexpr float kPointTriggerLift = 0.2f;  // clear of the ground, as the road points
constexpr float kSpread = 0.6f;  // sideways, across the sidewalk
constexpr float kZoneRadius = 3.0f;
constexpr float kSafeZoneRadius = 2.0f;

void BuildPath(const KitCitySize& size, int i, int j) {
  GameObject* object = GameObject::Create(KitCityPedestrianPathName(i, j));
  object->GetTransform().SetPosition(KitCityBlockCentre(size, i, j));
  auto* path = object->AddComponent<IndividualPath>();
  path->pointsRandomVariation = kSpread;
  // Template numbers start at 1, so the count itself is included.
  for (int t = 1; t <= size.pedestrianTemplates; ++t) path->IndividualPrefabList.push_back({KitCityPedestrianTemplate(t)});
  // The negative offset moves the ring inside the block's edge: a sidewalk of 4 gives -2, its
  // middle. Three points a side make 12 in all.
  const std::vector<Vector3> at =
      KitCityBlockLoop(size, i, j, -KitCityWalkInset(size), size.pedestrianPointsPerSide, kCornerCut);
  const int n = static_cast<int>(at.size());
  path->density = n;
  std::vector<IndividualPathPoint*> points;
  for (int k = 0; k < n; ++k) {
    // Names count from 1, while the point's index below counts from 0.
    GameObject* p = GameObject::Create(QVX::Crowdsim::BasicDefines::NORMAL_INDIVIDUAL_PATH_POINT_PREFIX +
                                           QVX::Basics::BasicFunctions::GetStringNormalizedCounterForMiles(k + 1),
                                       &object->GetTransform());
    // The remainder wraps the last point round to the first, so it too faces the way the ring
    // runs.
    const Vector3 next = at[static_cast<size_t>((k + 1) % n)];
    p->GetTransform().SetPositionAndRotation(at[static_cast<size_t>(k)],
                                             engine::Quat::LookRotation(next - at[static_cast<size_t>(k)]));
    auto* box = p->AddComponent<engine::BoxCollider>();
    // The centre height comes to 0.2 + (2.0 + 0.6) / 2 = 1.5. The box set here starts 0.5 above
    // the ground, and 0.2 above it once the spread has made it 2.6 tall.
    box->SetSize(kPointTrigger);
    // The path deepens the trigger by its spread: it still clears the ground then.
    box->SetCenter({0.0f, kPointTriggerLift + (kPointTrigger.y + kSpread) * 0.5f, 0.0f});
    box->SetIsTrigger(true);
    auto* point = p->AddComponent<IndividualPathPoint>();
    point->index = k;
    points.push_back(point);
  }
  // Links need a second pass, because a point's neighbour may not exist yet while the points are
  // being created. Adding n before subtracting 1 keeps the reverse index from going negative: with
  // n = 12, point 0 links back to 11.
  for (int k = 0; k < n; ++k) {
    points[static_cast<size_t>(k)]->LinkedNormalIndividualPoint.Reset(points[static_cast<size_t>((k + 1) % n)]);
    points[static_cast<size_t>(k)]->LinkedNormalIndividualPointReverse.Reset(points[static_cast<size_t>((k + n - 1) % n)]);
  }
}

// The position is in world space even under a parent. The kinematic body lets the sphere take part
// in trigger contacts without falling.
GameObject* TriggerSphere(const std::string& name, const Vector3& at, float radius, engine::Transform* parent) {
  GameObject* o = GameObject::Create(name, parent);
  o->GetTransform().SetPosition(at);
  auto* sphere = o->AddComponent<engine::SphereCollider>();
  sphere->SetRadius(radius);
  sphere->SetIsTrigger(true);
  o->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  return o;
}

// A scary spot at the first block's south-west corner; its pedestrians run to the far
// corners of that block, three times in four to the north-east one.
void BuildZones(const KitCitySize& size) {
  const Vector3 centre = KitCityBlockCentre(size, 0, 0);
  // With the default sizes this is 20 - 2 = 18. The first block's centre is at (26, 26), so the
  // scary zone stands at (8, 8) and the north-east safe zone at (44, 44).
  const float corner = size.blockSize * 0.5f - KitCityWalkInset(size);
  GameObject* safe = GameObject::Create("SafeZones");
  const struct {
    const char* name;
    Vector3 at;
    float probability;
  } zones[] = {{"SafeZone_NorthWest", centre + Vector3(-corner, 0.0f, corner), 1.0f},
               {"SafeZone_NorthEast", centre + Vector3(corner, 0.0f, corner), 3.0f}};
  for (const auto& z : zones) {
    auto* zone = TriggerSphere(z.name, z.at, kSafeZoneRadius, &safe->GetTransform())
                     ->AddComponent<QVX::Generic::GenericSafeZone>();
    zone->probability = z.probability;
    zone->idleTimeOnceAchieved = 5.0f;
  }
  auto* scary = TriggerSphere("ScaryZone_Corner", centre + Vector3(-corner, 0.0f, -corner), kZoneRadius, nullptr)
                    ->AddComponent<QVX::Crowdsim::ScaryZone>();
  // The handle gets the parent object and not a single zone, so a further safe zone belongs in the
  // table above.
  scary->safeZone.Reset(safe);
}

}  // namespace

// The underscore keeps blocks such as (1, 11) and (11, 1) from sharing a name.
std::string KitCityPedestrianPathName(int i, int j) {
  return QVX::Crowdsim::BasicDefines::INDIVIDUAL_PATH_PREFIX + std::to_string(i) + "_" + std::to_string(j);
}

void BuildKitCityCrowd(const KitCitySize& size) {
  GameObject* object = GameObject::Create(QVX::Crowdsim::BasicDefines::INDIVIDUAL_HANDLER_NAME);
  auto* handler = object->AddComponent<QVX::Streetlife::IndividualHandlerExtended>();
  // Pedestrians slide between their points: the city needs no navigation mesh.
  handler->noNavMeshHandle = true;
  // The limit is per template: 2 templates with 9 copies each make 18 pedestrians.
  handler->maxPool = size.pedestriansPerTemplate;
  handler->createScaryZonesOnIndividualsHit = true;
  handler->MainCharacterIsAScaryZoneWhenShoots = true;
  handler->maleScreamSoundList = {engine::AudioClips::Register("KitCityScreamMale", 1.0f)};
  handler->femaleScreamSoundList = {engine::AudioClips::Register("KitCityScreamFemale", 1.0f)};
  for (int i = 0; i < size.blocksX; ++i)
    for (int j = 0; j < size.blocksZ; ++j) BuildPath(size, i, j);
  BuildZones(size);
}

}  // namespace scenes
