#pragma once
// The scene's one mission handler: it reads the two save files, lets at most
// maxMissionsAtTheSameTime to-do missions (the lowest indexes) show their markers while
// none is running, shows the money on the HUD, and keeps the markers' minimap
// indicators in step with them.
#include <cstdint>
#include <string>
#include <vector>

#include "kit/questline/genericmission.h"
#include "platform/core/core.h"

namespace QVX::Questline {

class MissionHandler : public engine::Behaviour {
 public:
  static engine::Handle<MissionHandler> Singleton;

  std::string genericEnemiesIndicator;  // sprite of the kill missions' enemy indicators
  std::vector<engine::Handle<GenericMission>> missionList;  // by index, ascending
  int maxMissionsAtTheSameTime = 1;
  engine::Handle<GenericMission> actualEnabledMission;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Money from pickups and the like, saved at once.
  void IncreasePlayerMoney(int amount);
  int32_t GetPlayerMoney() const;
  // Resets the enabled mission and forgets it.
  void Reset();
  void SetActualEnabledMission(GenericMission* mission) { actualEnabledMission.Reset(mission); }
  // A mission that started after the handler woke joins the list in index order.
  void AddMission(GenericMission* mission);
  // The mission file holds flag 1 (to do) for this index, and both save files can take
  // its payment (MissionPayment::Refusal).
  static bool IsToDo(int index);
  // Some mission is between its start and its end.
  bool GetAnyMissionWorking() const;

  void PlayMissionStartedSound() {}
  void PlayMissionCompletedSound() {}
  void PlayGetMoneySoundSound() {}

 private:
  void HandleEnabling();
};

}  // namespace QVX::Questline
