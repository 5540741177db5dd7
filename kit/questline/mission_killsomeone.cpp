/*
 * Stages a fight in steps: put the enemies out, count the living ones on each frame, then wait and
 * finish. Loading records where the listed characters stand, before the first Reset hides them.
 * Three lists run in parallel by index: the enemies, their starting positions and their minimap
 * indicators. Reset takes the indicators away and returns to the first step, both before a run and
 * after a failure.
 */
#include "kit/questline/mission_killsomeone.h"

#include <string>

#include "kit/combat/maincharacter.h"
#include "kit/combat/mainhud.h"
#include "kit/crowdsim/genericindividual.h"
#include "kit/fieldkit/minimaphandler.h"
#include "kit/fieldkit/minimapindicator.h"
#include "kit/foundations/basicfunctions.h"
#include "kit/questline/missionhandler.h"

namespace QVX::Questline {

void Mission_KillSomeone::LoadGenericSpecifics() {
  // Moved under a shared container, the characters no longer depend on a former parent being
  // active, which matters because LookForEnabledEnemies tests ActiveInHierarchy.
  engine::Transform& container =
      QVX::Basics::BasicFunctions::CreateContainerIfNotExists(CONTAINER_NAME)->GetTransform();
  enemyListBasePosition.clear();
  crowdListBasePosition.clear();
  // A listed entry that is gone keeps its place in the lists, so the indexes stay paired.
  for (const auto& enemy : enemyList) {
    engine::Vector3 at{0.0f};
    if (QVX::Armory::MainCharacter* e = enemy.Get()) {
      e->GetTransform().SetParent(&container);
      at = e->GetTransform().Position();
    }
    enemyListBasePosition.push_back(at);
  }
  for (const auto& pedestrian : crowdList) {
    engine::Vector3 at{0.0f};
    if (QVX::Crowdsim::GenericIndividual* p = pedestrian.Get()) {
      p->GetTransform().SetParent(&container);
      at = p->GetTransform().Position();
    }
    crowdListBasePosition.push_back(at);
  }
  // Starts with one empty handle per enemy, so the Reset that follows loading finds nothing to
  // remove.
  enemyIndicators_.assign(enemyList.size(), {});
}

// Takes the indicator off the map before destroying it, so the map is not left holding a destroyed
// one. Calling it again for the same enemy, or with an index past the end, does nothing, which
// lets the counting step call it on each frame for a dead enemy.
void Mission_KillSomeone::RemoveEnemyIndicator(size_t i) {
  if (i >= enemyIndicators_.size()) return;
  if (QVX::Fieldkit::MiniMapIndicator* indicator = enemyIndicators_[i].Get()) {
    if (QVX::Fieldkit::MiniMapHandler* map = indicator->miniMapHandler.Get()) map->RemoveIndicator(indicator);
    engine::Destroy(indicator);
  }
  enemyIndicators_[i].Reset();
}

void Mission_KillSomeone::Reset() {
  counterBeforeRealFinish = REAL_FINISH_DELAY;
  // A mission played again gives its enemies fresh indicators; the old ones go now.
  for (size_t i = 0; i < enemyIndicators_.size(); ++i) RemoveEnemyIndicator(i);
  for (const auto& enemy : enemyList)
    if (QVX::Armory::MainCharacter* e = enemy.Get()) e->GetGameObject().SetActive(false);
  for (const auto& pedestrian : crowdList)
    if (QVX::Crowdsim::GenericIndividual* p = pedestrian.Get()) p->GetGameObject().SetActive(false);
  ownState = cOwnState::putEnemies;
}

void Mission_KillSomeone::PutEnemies() {
  MissionHandler* handler = MissionHandler::Singleton.Get();
  // The list may have grown since loading; the new slots are empty handles.
  enemyIndicators_.resize(enemyList.size());
  for (size_t i = 0; i < enemyList.size(); ++i) {
    QVX::Armory::MainCharacter* enemy = enemyList[i].Get();
    if (!enemy) continue;
    enemy->GetGameObject().SetActive(true);
    // An enemy listed after loading has no recorded position and stays where it is.
    if (i < enemyListBasePosition.size()) enemy->GetTransform().SetPosition(enemyListBasePosition[i]);
    enemy->Resurrect("cOwnState.putEnemies A");
    // Clears the slot first, so an enemy never carries two indicators from this mission.
    RemoveEnemyIndicator(i);
    auto* indicator = enemy->GetGameObject().AddComponent<QVX::Fieldkit::MiniMapIndicator>();
    if (handler) indicator->indicatorTexture = handler->genericEnemiesIndicator;
    enemyIndicators_[i].Reset(indicator);
  }
  for (const auto& pedestrian : crowdList) {
    if (QVX::Crowdsim::GenericIndividual* p = pedestrian.Get()) {
      p->GetGameObject().SetActive(true);
      p->Resurrect("cOwnState.putEnemies B");
    }
  }
  ownState = cOwnState::lookForEnabledEnemies;
}

void Mission_KillSomeone::LookForEnabledEnemies() {
  // Pedestrians are checked before enemies, so when the last enemy and a pedestrian die in the
  // same frame the mission fails.
  for (const auto& pedestrian : crowdList) {
    if (const QVX::Crowdsim::GenericIndividual* p = pedestrian.Get(); p && p->GetDead()) {
      Fail();
      // Fail has just hidden the enemies through Reset. Going on would count none alive and
      // overwrite the first step with finishing.
      return;
    }
  }
  int alive = 0;
  for (size_t i = 0; i < enemyList.size(); ++i) {
    const QVX::Armory::MainCharacter* enemy = enemyList[i].Get();
    // An enemy that is gone, inactive or dead counts as beaten. Of three enemies with one dead and
    // one inactive, alive is 1 and the single-enemy text shows; an empty list goes straight to
    // finishing.
    if (!enemy || !enemy->GetGameObject().ActiveInHierarchy() || enemy->GetDeadState())
      RemoveEnemyIndicator(i);
    else
      ++alive;
  }
  QVX::Armory::MainHUD* hud = QVX::Armory::MainHUD::Singleton.Get();
  if (alive == 0)
    ownState = cOwnState::finishing;
  else if (!hud)
    return;
  else if (alive == 1)
    hud->ShowMissionMinimalInformationText(informationTextForOneEnemy, COUNT_TEXT_TIME);
  else
    hud->ShowMissionMinimalInformationText(std::to_string(alive) + informationTextForMultipleEnemy, COUNT_TEXT_TIME);
}

void Mission_KillSomeone::DoWorkingThings() {
  switch (ownState) {
    case cOwnState::putEnemies:
      PutEnemies();
      break;
    case cOwnState::lookForEnabledEnemies:
      LookForEnabledEnemies();
      break;
    case cOwnState::finishing:
      // Pedestrians are no longer checked during this wait, so a death after the last kill does
      // not fail the mission. The enemies are hidden when it ends, and Finish keeps this step from
      // running again.
      if (counterBeforeRealFinish <= 0.0f) {
        for (const auto& enemy : enemyList)
          if (QVX::Armory::MainCharacter* e = enemy.Get()) e->GetGameObject().SetActive(false);
        Finish();
      }
      counterBeforeRealFinish -= engine::Time::DeltaTime();
      break;
  }
}

}  // namespace QVX::Questline
