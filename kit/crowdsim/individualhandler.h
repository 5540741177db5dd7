#pragma once
// The scene's one pedestrian handler: the settings pedestrians read, the class-wide list
// of individuals, the scream rings, the ring of scary zones thrown where pedestrians are
// hit, and the per-frame windows of distance-managed objects and path points.
#include <string>
#include <vector>

#include "kit/crowdsim/basicdefines.h"
#include "kit/crowdsim/genericindividual.h"
#include "kit/foundations/workingstatewindow.h"
#include "platform/core/core.h"

namespace engine {
class AudioSource;
struct AudioClip;
}  // namespace engine

namespace QVX::Crowdsim {

class IndividualPathPoint;

class IndividualHandler : public engine::Behaviour {
 public:
  static engine::Handle<IndividualHandler> Singleton;
  static constexpr int SCARY_ZONES = 22;

  float workingDistance = 40.0f;
  engine::Vector2 heightWorkingRange{-99999.0f, 99999.0f};
  int maxPool = 9;
  int maxDensity = 99;
  bool noNavMeshHandle = false;
  float fixedYForIndividuals = 0.0f;
  float individualsScaleMultiplier = 1.0f;
  float individualsSpeedMultiplier = 1.0f;
  bool createScaryZonesOnIndividualsHit = false;
  float scaryTime = 22.0f;
  float scaryRadious = 40.0f;
  int jumpForGenericObjectCounter = 10;
  int jumpForIndividualPathPoint = 10;
  bool forceNoJumpForGenericObject = false;
  bool ignorePedestriansCollidersEnabled = false;
  bool pedestrianCollisionsEnabled = true;
  bool specialCollisionsMode = false;
  std::vector<const engine::AudioClip*> maleScreamSoundList, femaleScreamSoundList;
  bool drawPathsInRealTime = true;  // authoring only

  // The registered Crowdsim objects and the window that walks them, a slice a frame.
  QVX::Generic::WorkingStateWindow genericObjectList;
  std::vector<engine::Handle<IndividualPathPoint>> individualPathPointList;
  bool firstUpdate = true;
  int actualIndividualPathPointCounter = 0;
  std::vector<engine::Handle<engine::AudioSource>> maleScreamAudiosourceList, femaleScreamAudiosourceList;
  int maleScreamAudiosourceIndex = 0, femaleScreamAudiosourceIndex = 0;
  std::vector<engine::Handle<engine::GameObject>> scaryZoneList;
  std::vector<float> scaryZoneTimerList;
  int scaryZoneIndex = 0;

  // Every individual that has woken; emptied when the handler goes.
  static std::vector<engine::Handle<GenericIndividual>>& GenericIndividualList();

  bool FirstUpdate() const { return firstUpdate; }

  // Adds the entry to one of the scene handler's lists, or warns that there is none.
  template <class T>
  static void JoinHandlerList(std::vector<engine::Handle<T>> IndividualHandler::*list, T* entry) {
    if (IndividualHandler* handler = Singleton.Get())
      (handler->*list).emplace_back(entry);
    else
      engine::Debug::Log(BasicDefines::NO_HANDLER_WARNING);
  }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  virtual void AwakeExtended() {}
  virtual void UpdateExtended() {}

  void HandlePerformance();
  void PlayScreamSoundByGender(GenericIndividual::cGender gender);
  void PlayMaleScreamSound();
  void PlayFemaleScreamSound();
  void ThrowNewScaryZone(const engine::Vector3& position);
  virtual void NewIndividualKilling(engine::GameObject* /*individual*/, const std::string& /*hudName*/) {}

  // A sphere zone parked far away, asleep, ready to be placed.
  engine::GameObject* CreatePooledScaryZone(const std::string& name);

 private:
  void PlayOnRing(std::vector<engine::Handle<engine::AudioSource>>& sources, int& index,
                  const std::vector<const engine::AudioClip*>& clips);
};

}  // namespace QVX::Crowdsim
