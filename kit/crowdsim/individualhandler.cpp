#include "kit/crowdsim/individualhandler.h"

#include <algorithm>

#include "kit/crowdsim/individualpathpoint.h"
#include "kit/foundations/framewindow.h"
#include "kit/foundations/genericobjectbase.h"
#include "platform/audio/audiosource.h"

namespace QVX::Crowdsim {

namespace {
engine::Handle<IndividualHandler>& Current() {
  static engine::Handle<IndividualHandler> current;
  return current;
}
}  // namespace

IndividualHandler* IndividualHandler::Singleton() { return Current().Get(); }

std::vector<engine::Handle<GenericIndividual>>& IndividualHandler::GenericIndividualList() {
  static std::vector<engine::Handle<GenericIndividual>> list;
  return list;
}

void IndividualHandler::Awake() {
  Current().Reset(this);
  if (specialCollisionsMode) {
    ignorePedestriansCollidersEnabled = false;
    pedestrianCollisionsEnabled = false;
  }
  auto makeSources = [&](const std::vector<engine::AudioClip>& clips,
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
  if (Current() == this) Current().Reset();
  GenericIndividualList().clear();
}

void IndividualHandler::Update() {
  HandlePerformance();
  UpdateExtended();
}

void IndividualHandler::HandlePerformance() {
  using QVX::Generic::GenericObjectBase;
  QVX::Generic::StepFrameWindow(genericObjectList, jumpForGenericObjectCounter, actualGenericObjectCounter,
                                firstUpdate, [&](GenericObjectBase& object) {
                                  object.HandleWorkingState();
                                  object.heightWorkingRange = heightWorkingRange;
                                });
  QVX::Generic::StepFrameWindow(individualPathPointList, jumpForIndividualPathPoint,
                                actualIndividualPathPointCounter, firstUpdate || forceNoJumpForGenericObject,
                                [&](IndividualPathPoint& point) { point.HandlePool(firstUpdate); });
  firstUpdate = false;
}

void IndividualHandler::PlayScreamSoundByGender(GenericIndividual::cGender gender) {
  using G = GenericIndividual::cGender;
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
                                   const std::vector<engine::AudioClip>& clips) {
  if (sources.empty() || clips.empty()) return;
  const int count = static_cast<int>(sources.size());
  index = std::clamp(index, 0, count - 1);
  const int last = static_cast<int>(clips.size()) - 1;
  const int pick = std::min(engine::Random::RangeInt(0, last + 1), last);
  if (engine::AudioSource* source = sources[static_cast<size_t>(index)].Get()) {
    source->Stop();
    source->SetClip(&clips[static_cast<size_t>(pick)]);
    source->Play();
  }
  index = (index + 1) % count;
}

}  // namespace QVX::Crowdsim
