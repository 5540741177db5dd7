#include "kit/questline/missionpayment.h"

#include <limits>
#include <optional>
#include <string>

#include "kit/questline/basicdefines.h"
#include "kit/world/missiondisksaver.h"
#include "kit/world/savegameshandler.h"
#include "platform/core/log.h"

namespace QVX::Questline {

namespace {
// The save game's last two spare lines; nothing else in the kit reads them.
int32_t& IndexLine(ConfigurationType& save) { return save.placeHolder_9; }
int32_t& AmountLine(ConfigurationType& save) { return save.placeHolder_8; }
}  // namespace

std::string MissionPayment::Refusal() {
  if (MissionDiskSaver::LoadIfNotExists().Blocked())
    return std::string("the mission file ") + MissionDiskSaver::configFileName +
           " could not be read, so missions done cannot be told from those to do";
  if (SavegamesHandler::LoadIfNotExists().Blocked())
    return std::string("the save game ") + SavegamesHandler::configFileName +
           " could not be read, so what a mission pays could not be saved";
  return {};
}

bool MissionPayment::HasFlag(int index) { return index >= 0 && index < BasicDefines::MAX_MISSIONS; }

void MissionPayment::AddMoney(ConfigurationType& save, int64_t amount) {
  const int64_t sum = static_cast<int64_t>(save.playerMoney) + amount;
  if (sum > std::numeric_limits<int32_t>::max())
    save.playerMoney = std::numeric_limits<int32_t>::max();
  else if (sum < std::numeric_limits<int32_t>::min())
    save.playerMoney = std::numeric_limits<int32_t>::min();
  else
    save.playerMoney = static_cast<int32_t>(sum);
}

int32_t MissionPayment::PendingIndex(const ConfigurationType& save) {
  const int32_t line = save.placeHolder_9;
  return line > 0 && line <= BasicDefines::MAX_MISSIONS ? line - 1 : -1;
}

int32_t MissionPayment::PendingAmount(const ConfigurationType& save) { return save.placeHolder_8; }

bool MissionPayment::Pay(int index, int32_t amount) {
  if (!HasFlag(index)) {
    engine::Debug::LogWarning("WARNING: mission index " + std::to_string(index) +
                              " has no flag in the mission file; nothing is paid");
    return false;
  }
  MissionDiskSaver& missions = MissionDiskSaver::LoadIfNotExists();
  SavegamesHandler& saves = SavegamesHandler::LoadIfNotExists();
  if (const std::string why = Refusal(); !why.empty()) {
    engine::Debug::LogWarning("WARNING: Mission_" + std::to_string(index + 1) + " is neither paid nor marked done: " +
                              why);
    return false;
  }
  ConfigurationType& save = saves.parameters;
  IndexLine(save) = index + 1;
  AmountLine(save) = amount;
  saves.SaveConfig();
  missions.SetMissionFlag(index, 0);
  missions.SaveConfig();
  AddMoney(save, amount);
  IndexLine(save) = 0;
  AmountLine(save) = 0;
  saves.SaveConfig();
  return true;
}

void MissionPayment::SettleInterruptedPayment(const std::function<std::optional<int32_t>(int)>& paymentOf) {
  MissionDiskSaver& missions = MissionDiskSaver::LoadIfNotExists();
  SavegamesHandler& saves = SavegamesHandler::LoadIfNotExists();
  ConfigurationType& save = saves.parameters;
  if (IndexLine(save) == 0 && AmountLine(save) == 0) return;
  // Settled by a run that can read both files: on defaults it would be dropped unpaid.
  if (!Refusal().empty()) return;
  const int32_t index = PendingIndex(save);
  const int32_t amount = AmountLine(save);
  const std::optional<int32_t> owed = index >= 0 ? paymentOf(index) : std::nullopt;
  if (index >= 0 && owed != amount) {
    // Only a payment the game itself started is settled: the file may have been edited.
    engine::Debug::LogWarning("WARNING: the save game's payment record gives Mission_" + std::to_string(index + 1) + " " +
                              std::to_string(amount) + "$, but " +
                              (owed ? "it pays " + std::to_string(*owed) + "$" : std::string("no such mission is here")) +
                              "; the record is dropped");
  } else if (index >= 0 && missions.listOfMissionsToBeDone[static_cast<size_t>(index)] == 0) {
    AddMoney(save, amount);
    engine::Debug::Log("Mission_" + std::to_string(index + 1) + " was done but its " + std::to_string(amount) +
                       "$ had not been saved; paid now");
  } else if (index >= 0) {
    engine::Debug::Log("Mission_" + std::to_string(index + 1) +
                       " was being paid when the game stopped, before it was marked done; it is to do again");
  } else {
    engine::Debug::LogWarning("WARNING: the save game's payment record names no mission; it is dropped");
  }
  IndexLine(save) = 0;
  AmountLine(save) = 0;
  saves.SaveConfig();
}

}  // namespace QVX::Questline
