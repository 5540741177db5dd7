#pragma once
// Kill the listed enemies without harming the listed pedestrians: both are brought back
// at their places when the mission starts working, each living enemy shows on the
// minimap, the count of those left is shown, and a dead pedestrian fails the mission.
// The mission finishes REAL_FINISH_DELAY seconds after the last kill.
#include <string>
#include <vector>

#include "kit/questline/genericmission.h"

namespace QVX::Armory {
class MainCharacter;
}
namespace QVX::Crowdsim {
class GenericIndividual;
}
namespace QVX::Fieldkit {
class MiniMapIndicator;
}

namespace QVX::Questline {

class Mission_KillSomeone : public GenericMission {
 public:
  enum class cOwnState { putEnemies = 0, lookForEnabledEnemies = 1, finishing = 2 };
  static constexpr float REAL_FINISH_DELAY = 4.0f;
  static constexpr float COUNT_TEXT_TIME = 1.0f;
  static constexpr const char* CONTAINER_NAME = "_MISSIONS_STUFF";

  std::vector<engine::Handle<QVX::Armory::MainCharacter>> enemyList;
  std::vector<engine::Handle<QVX::Crowdsim::GenericIndividual>> crowdList;
  std::string informationTextForOneEnemy = "1 ENEMY STILL ALIVE!";
  std::string informationTextForMultipleEnemy = " ENEMIES STILL ALIVE!";
  std::vector<engine::Vector3> enemyListBasePosition;
  std::vector<engine::Vector3> crowdListBasePosition;
  cOwnState ownState = cOwnState::putEnemies;
  float counterBeforeRealFinish = REAL_FINISH_DELAY;

  void LoadGenericSpecifics() override;
  void Reset() override;
  void DoWorkingThings() override;

 private:
  void PutEnemies();
  void LookForEnabledEnemies();
  void RemoveEnemyIndicator(size_t i);

  // One per listed enemy: the indicator it was given, until it dies.
  std::vector<engine::Handle<QVX::Fieldkit::MiniMapIndicator>> enemyIndicators_;
};

}  // namespace QVX::Questline
