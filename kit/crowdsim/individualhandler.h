#pragma once
// The scene's one pedestrian handler: the settings pedestrians read, the scream
// sources, the ring of scary zones thrown where pedestrians are hit, and the distance
// windows that switch Crowdsim objects on and off.
#include <string>
#include <vector>

#include "kit/foundations/workingstatewindow.h"
#include "platform/core/core.h"

namespace engine {
class AudioSource;
struct AudioClip;
}  // namespace engine

namespace QVX::Crowdsim {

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

  std::vector<engine::Handle<engine::AudioSource>> maleScreamAudiosourceList, femaleScreamAudiosourceList;
  int maleScreamAudiosourceIndex = 0, femaleScreamAudiosourceIndex = 0;
  std::vector<engine::Handle<engine::GameObject>> scaryZoneList;
  std::vector<float> scaryZoneTimerList;
  int scaryZoneIndex = 0;
  bool firstUpdate = true;

  bool FirstUpdate() const { return firstUpdate; }
  void Register(QVX::Generic::GenericObjectBase* object) { genericObjectList.Register(object); }
  QVX::Generic::WorkingStateWindow& GenericObjects() { return genericObjectList; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  virtual void AwakeExtended() {}
  virtual void UpdateExtended() {}

  void PlayMaleScreamSound() { PlayScream(maleScreamSoundList, maleScreamAudiosourceList, maleScreamAudiosourceIndex); }
  void PlayFemaleScreamSound() {
    PlayScream(femaleScreamSoundList, femaleScreamAudiosourceList, femaleScreamAudiosourceIndex);
  }
  void ThrowNewScaryZone(const engine::Vector3& position);
  virtual void NewIndividualKilling(engine::GameObject* /*individual*/, const std::string& /*hudName*/) {}

  // A sphere zone parked far away, asleep, ready to be placed.
  engine::GameObject* CreatePooledScaryZone(const std::string& name);

 private:
  void HandlePerformance();
  void PlayScream(const std::vector<const engine::AudioClip*>& clips,
                  std::vector<engine::Handle<engine::AudioSource>>& sources, int& index);

  QVX::Generic::WorkingStateWindow genericObjectList;
};

}  // namespace QVX::Crowdsim
