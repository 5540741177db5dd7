/*
 * Sets up the shared pedestrian services on waking and steps the distance-managed objects and path
 * points each frame. Awake publishes the singleton, then builds the scary zones and scream
 * sources, so their settings and clip lists must be in place by then. Later hits and screams
 * create nothing: they take the next entry of a ring, and when it wraps round the oldest entry is
 * used again. Update runs the managed windows before the extension hook.
 */
#include "kit/crowdsim/individualhandler.h"

#include <algorithm>

#include "kit/crowdsim/individualpathpoint.h"
#include "kit/crowdsim/scaryzone.h"
#include "kit/foundations/basicfunctions.h"
#include "kit/foundations/framewindow.h"
#include "platform/audio/audiosource.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/spherecollider.h"
#include "platform/render/primitive.h"
#include "platform/render/renderer.h"

namespace QVX::Crowdsim {

engine::Handle<IndividualHandler> IndividualHandler::Singleton;

std::vector<engine::Handle<GenericIndividual>>& IndividualHandler::GenericIndividualList() {
  static std::vector<engine::Handle<GenericIndividual>> list;
  return list;
}

void IndividualHandler::Awake() {
  Singleton.Reset(this);
  // This mode overrides both collision flags, whatever values they were given.
  if (specialCollisionsMode) {
    ignorePedestriansCollidersEnabled = false;
    pedestrianCollisionsEnabled = false;
  }
  if (createScaryZonesOnIndividualsHit) {
    for (int n = 1; n <= SCARY_ZONES; ++n) {
      scaryZoneList.emplace_back(CreatePooledScaryZone("ScaryZone_" + std::to_string(n)));
      scaryZoneTimerList.push_back(0.0f);
    }
  }
  // Makes one source per clip, so the number of clips also limits how many screams of that gender
  // can overlap.
  auto makeSources = [&](const std::vector<const engine::AudioClip*>& clips,
                         std::vector<engine::Handle<engine::AudioSource>>& sources) {
    for (size_t i = 0; i < clips.size(); ++i) {
      auto* source = GetGameObject().AddComponent<engine::AudioSource>();
      source->SetLoop(false);
      source->SetPlayOnAwake(false);
      sources.emplace_back(source);
    }
  };
  makeSources(maleScreamSoundList, maleScreamAudiosourceList);
  makeSources(femaleScreamSoundList, femaleScreamAudiosourceList);
  AwakeExtended();
}

void IndividualHandler::OnDestroy() {
  // Another handler may have taken over the singleton since; only its current holder clears it.
  if (Singleton.Get() == this) Singleton.Reset();
  // The list is static and outlives this object, so its entries would otherwise linger into the
  // next scene.
  GenericIndividualList().clear();
}

engine::GameObject* IndividualHandler::CreatePooledScaryZone(const std::string& name) {
  engine::GameObject* container = QVX::Basics::BasicFunctions::CreateContainerIfNotExists(BasicDefines::SCARY_ZONES_CONTAINER_NAME);
  engine::GameObject* zone = engine::Primitive::Create(engine::PrimitiveType::Sphere, &container->GetTransform());
  zone->SetName(name);
  // Switched off first, so the zone is already inactive while it is placed and fitted out;
  // ThrowNewScaryZone switches it on.
  zone->SetActive(false);
  zone->GetTransform().SetLocalScale(engine::Vector3(scaryRadious));
  zone->GetTransform().SetPosition(BasicDefines::TOO_FAR_POSITION);
  zone->AddComponent<ScaryZone>();
  if (auto* renderer = zone->GetComponent<engine::Renderer>()) renderer->SetEnabled(false);
  // A unit sphere's radius is 0.5, so the scale makes it a sphere of diameter scaryRadious.
  zone->AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
  zone->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  return zone;
}

void IndividualHandler::ThrowNewScaryZone(const engine::Vector3& position) {
  if (!createScaryZonesOnIndividualsHit || scaryZoneList.empty()) return;
  // The modulo keeps the slot within the list. With 22 zones, slot 21 is followed by 0, so the
  // 23rd throw moves the first zone to the new place.
  const size_t i = static_cast<size_t>(scaryZoneIndex) % scaryZoneList.size();
  if (engine::GameObject* zone = scaryZoneList[i].Get()) {
    // Moved before being switched on, so a fresh zone does not come on at its far parking place.
    zone->GetTransform().SetPosition(position);
    zone->SetActive(true);
  }
  scaryZoneTimerList[i] = scaryTime;
  scaryZoneIndex = static_cast<int>((i + 1) % scaryZoneList.size());
}

void IndividualHandler::Update() {
  HandlePerformance();
  UpdateExtended();
}

void IndividualHandler::HandlePerformance() {
  // Copied every frame, so a jump changed at run time counts from the next step.
  genericObjectList.jumpForGenericObjectCounter = jumpForGenericObjectCounter;
  genericObjectList.firstTime = firstUpdate;
  genericObjectList.Step([&](QVX::Generic::GenericObjectBase& object) { object.heightWorkingRange = heightWorkingRange; });
  QVX::Generic::StepFrameWindow(individualPathPointList, jumpForIndividualPathPoint,
                                actualIndividualPathPointCounter, firstUpdate || forceNoJumpForGenericObject,
                                [&](IndividualPathPoint& point) { point.HandlePool(firstUpdate); });
  // Cleared only after both walks, since each reads it; clearing it sooner would hide the first
  // frame from the path points.
  firstUpdate = false;
}

void IndividualHandler::PlayScreamSoundByGender(GenericIndividual::cGender gender) {
  using G = GenericIndividual::cGender;
  // The roll is made only for gender other: 49 gives a male scream, 50 a female one.
  const bool male = gender == G::male || (gender == G::other && engine::Random::RangeInt(0, 100) < 50);
  if (male)
    PlayMaleScreamSound();
  else
    PlayFemaleScreamSound();
}

void IndividualHandler::PlayMaleScreamSound() {
  PlayOnRing(maleScreamAudiosourceList, maleScreamAudiosourceIndex, maleScreamSoundList);
}

void IndividualHandler::PlayFemaleScreamSound() {
  PlayOnRing(femaleScreamAudiosourceList, femaleScreamAudiosourceIndex, femaleScreamSoundList);
}

void IndividualHandler::PlayOnRing(std::vector<engine::Handle<engine::AudioSource>>& sources, int& index,
                                   const std::vector<const engine::AudioClip*>& clips) {
  if (sources.empty() || clips.empty()) return;
  const int count = static_cast<int>(sources.size());
  // Brings a stray index back into range before it is used: with 3 sources, 7 becomes 2.
  index = std::clamp(index, 0, count - 1);
  const int last = static_cast<int>(clips.size()) - 1;
  // The clip is random and independent of the source's slot; the clamp keeps it a valid index, 0
  // to 3 for 4 clips.
  const int pick = std::clamp(engine::Random::RangeInt(0, last + 1), 0, last);
  if (engine::AudioSource* source = sources[static_cast<size_t>(index)].Get()) {
    // After a full round this source may still be playing, so its old scream is cut before the
    // clip is swapped.
    source->Stop();
    source->SetClip(clips[static_cast<size_t>(pick)]);
    source->Play();
  }
  // Advances even when the source is gone, so one dead handle cannot block the ring.
  index = (index + 1) % count;
}

}  // namespace QVX::Crowdsim
