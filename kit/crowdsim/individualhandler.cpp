#include "kit/crowdsim/individualhandler.h"

#include "kit/crowdsim/basicdefines.h"
#include "kit/crowdsim/scaryzone.h"
#include "kit/foundations/basicdefines.h"
#include "kit/foundations/basicfunctions.h"
#include "platform/audio/audiosource.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/spherecollider.h"
#include "platform/render/primitive.h"
#include "platform/render/renderer.h"

namespace QVX::Crowdsim {

engine::Handle<IndividualHandler> IndividualHandler::Singleton;

void IndividualHandler::Awake() {
  Singleton.Reset(this);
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
  auto sources = [&](const std::vector<const engine::AudioClip*>& clips, std::vector<engine::Handle<engine::AudioSource>>& out) {
    for (size_t n = 0; n < clips.size(); ++n) {
      auto* source = GetGameObject().AddComponent<engine::AudioSource>();
      source->SetLoop(false);
      source->SetPlayOnAwake(false);
      out.emplace_back(source);
    }
  };
  sources(maleScreamSoundList, maleScreamAudiosourceList);
  sources(femaleScreamSoundList, femaleScreamAudiosourceList);
  AwakeExtended();
}

void IndividualHandler::OnDestroy() {
  if (Singleton.Get() == this) Singleton.Reset();
}

engine::GameObject* IndividualHandler::CreatePooledScaryZone(const std::string& name) {
  engine::GameObject* container = QVX::Basics::BasicFunctions::CreateContainerIfNotExists(BasicDefines::SCARY_ZONES_CONTAINER_NAME);
  engine::GameObject* zone = engine::Primitive::Create(engine::PrimitiveType::Sphere, &container->GetTransform());
  zone->SetName(name);
  zone->SetActive(false);
  zone->GetTransform().SetLocalScale(engine::Vector3(scaryRadious));
  zone->GetTransform().SetPosition(QVX::Basics::BasicDefines::TOO_FAR_POSITION);
  zone->AddComponent<ScaryZone>();
  if (auto* renderer = zone->GetComponent<engine::Renderer>()) renderer->SetEnabled(false);
  // A unit sphere's radius is 0.5, so the scale makes it a sphere of diameter scaryRadious.
  zone->AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
  zone->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  return zone;
}

void IndividualHandler::ThrowNewScaryZone(const engine::Vector3& position) {
  if (!createScaryZonesOnIndividualsHit || scaryZoneList.empty()) return;
  const size_t i = static_cast<size_t>(scaryZoneIndex) % scaryZoneList.size();
  if (engine::GameObject* zone = scaryZoneList[i].Get()) {
    zone->GetTransform().SetPosition(position);
    zone->SetActive(true);
  }
  scaryZoneTimerList[i] = scaryTime;
  scaryZoneIndex = static_cast<int>((i + 1) % scaryZoneList.size());
}

void IndividualHandler::PlayScream(const std::vector<const engine::AudioClip*>& clips,
                                   std::vector<engine::Handle<engine::AudioSource>>& sources, int& index) {
  if (sources.empty() || clips.empty()) return;
  const int clip = engine::Mathf::Clamp(engine::Random::RangeInt(0, static_cast<int>(clips.size())), 0,
                                        static_cast<int>(clips.size()) - 1);
  index = engine::Mathf::Clamp(index, 0, static_cast<int>(sources.size()) - 1);
  if (engine::AudioSource* source = sources[static_cast<size_t>(index)].Get()) {
    source->Stop();
    source->SetClip(clips[static_cast<size_t>(clip)]);
    source->Play();
  }
  index = (index + 1) % static_cast<int>(sources.size());
}

void IndividualHandler::Update() {
  HandlePerformance();
  UpdateExtended();
}

void IndividualHandler::HandlePerformance() {
  genericObjectList.jumpForGenericObjectCounter = jumpForGenericObjectCounter;
  genericObjectList.Step([this](QVX::Generic::GenericObjectBase& object) { object.heightWorkingRange = heightWorkingRange; });
  firstUpdate = false;
}

}  // namespace QVX::Crowdsim
