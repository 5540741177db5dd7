/*
 * Keeps the missions in a list sorted by index and decides on each frame which of them are
 * offered. Awake loads the save files and fills the list; Start settles a payment that was cut
 * short. Update refreshes the money text and the map indicators and then hands over to
 * HandleEnabling. A mission that starts reports itself as actualEnabledMission, and its object is
 * kept active while the others are switched off.
 */
#include "kit/questline/missionhandler.h"

#include <algorithm>

#include "kit/combat/mainhud.h"
#include "kit/fieldkit/minimapindicator.h"
#include "kit/questline/basicdefines.h"
#include "kit/questline/missionpayment.h"
#include "kit/world/missiondisksaver.h"
#include "kit/world/savegameshandler.h"
#include "platform/core/log.h"

namespace QVX::Questline {

engine::Handle<MissionHandler> MissionHandler::Singleton;

void MissionHandler::Awake() {
  Singleton.Reset(this);
  MissionDiskSaver::LoadIfNotExists();
  SavegamesHandler::LoadIfNotExists();
  // A refusal also makes IsToDo false for each index, so the game runs on with no mission to
  // start.
  if (const std::string why = MissionPayment::Refusal(); !why.empty())
    engine::Debug::LogWarning("WARNING: no mission is offered in this run: " + why);
  missionList.clear();
  for (GenericMission* mission : engine::GameObject::FindObjectsOfType<GenericMission>(true)) AddMission(mission);
}

void MissionHandler::Start() {
  // By now the scene's missions are made, so a payment cut short can be checked against them.
  MissionPayment::SettleInterruptedPayment([](int index) -> std::optional<int32_t> {
    // Gives the payment of the first mission found with that index, or no value when the scene has
    // none.
    for (const GenericMission* mission : engine::GameObject::FindObjectsOfType<GenericMission>(true))
      if (mission->index == index) return mission->missionPayment;
    return std::nullopt;
  });
}

void MissionHandler::OnDestroy() {
  // A newer handler may have taken the Singleton by now; it must not be cleared by the old one's
  // end.
  if (Singleton.Get() == this) Singleton.Reset();
}

// Takes null and repeats without effect, since both the search in Awake and a mission's own start
// call it.
void MissionHandler::AddMission(GenericMission* mission) {
  if (!mission) return;
  for (const auto& m : missionList)
    if (m.Get() == mission) return;
  if (mission->index != -1 && !MissionPayment::HasFlag(mission->index))
    engine::Debug::LogWarning("WARNING: the mission " + mission->GetGameObject().Name() + " has index " +
                              std::to_string(mission->index) + "; the mission file holds 0 to " +
                              std::to_string(BasicDefines::MAX_MISSIONS - 1) + ", so it never starts");
  // After the last one of the same index, so equal indexes keep their scene order.
  auto at = std::upper_bound(missionList.begin(), missionList.end(), mission->index,
                             [](int index, const engine::Handle<GenericMission>& m) { return m && index < m->index; });
  // Adding index 2 to 1, 2, 5 places it before the 5. HandleEnabling walks the list from the
  // front, so this order decides which missions are offered first.
  missionList.emplace(at, mission);
}

void MissionHandler::IncreasePlayerMoney(int amount) {
  SavegamesHandler& saves = SavegamesHandler::LoadIfNotExists();
  MissionPayment::AddMoney(saves.parameters, amount);
  saves.SaveConfig();  // a crash must not take money the player saw picked up
}

int32_t MissionHandler::GetPlayerMoney() const { return SavegamesHandler::LoadIfNotExists().parameters.playerMoney; }

void MissionHandler::Reset() {
  if (GenericMission* mission = actualEnabledMission.Get()) mission->Reset();
  actualEnabledMission.Reset();
}

// True when the mission file holds 1 for the index. HasFlag is asked before the list is read, so
// -1 or an index past the end gives false instead of reading outside the list.
bool MissionHandler::IsToDo(int index) {
  const MissionDiskSaver* saver = MissionDiskSaver::Singleton();
  return saver && MissionPayment::Refusal().empty() && MissionPayment::HasFlag(index) &&
         saver->listOfMissionsToBeDone[static_cast<size_t>(index)] == 1;
}

// Covers the states from initialising to paying, so nothing new is offered while a mission is
// still waiting to pay.
bool MissionHandler::GetAnyMissionWorking() const {
  return std::any_of(missionList.begin(), missionList.end(),
                     [](const engine::Handle<GenericMission>& m) { return m && m->GetActualMissionWorking(); });
}

void MissionHandler::Update() {
  MissionDiskSaver::LoadIfNotExists();
  SavegamesHandler& saves = SavegamesHandler::LoadIfNotExists();
  // Without the mission flags nothing can be decided, so the objects stay as they are.
  if (!MissionDiskSaver::Singleton()) return;
  if (QVX::Armory::MainHUD* hud = QVX::Armory::MainHUD::Singleton.Get())
    hud->SetScoreText(std::to_string(saves.parameters.playerMoney) + "$");
  // Runs before HandleEnabling, so a mission whose object is switched on in this frame appears on
  // the map from the next one.
  for (const auto& handle : missionList)
    if (GenericMission* mission = handle.Get())
      if (QVX::Fieldkit::MiniMapIndicator* indicator = mission->minimapIndicator.Get())
        indicator->isActive = mission->VisibleInMap();
  HandleEnabling();
}

// With no mission running, offers the first ones still to do, up to maxMissionsAtTheSameTime, and
// switches the rest off. If that limit is 1 and missions 3 and 4 are to do, 3 is offered and 4
// waits. While a mission runs, none is offered. Missions with index -1 are left alone.
void MissionHandler::HandleEnabling() {
  const bool anyWorking = GetAnyMissionWorking();
  const GenericMission* running = actualEnabledMission.Get();
  int n = 0;
  for (const auto& handle : missionList) {
    GenericMission* mission = handle.Get();
    if (!mission || mission->index == -1) continue;
    // n is tested before IsToDo, so once the limit is reached the flags of later missions are not
    // looked up.
    if (!anyWorking && mission->GetToDoMission() && n < maxMissionsAtTheSameTime && IsToDo(mission->index)) {
      mission->missionEnabled = true;
      mission->GetGameObject().SetActive(true);
      ++n;
    } else {
      mission->missionEnabled = false;
      // Matched by index, so the started mission keeps its object although it is no longer
      // offered, and so does another mission that shares its index.
      mission->GetGameObject().SetActive(running && running->index == mission->index);
    }
  }
}

}  // namespace QVX::Questline
