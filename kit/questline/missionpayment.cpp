/*
 * Moves a mission's reward into the save game in steps that can be resumed. Pay checks the index
 * and Refusal, saves a record of index and amount, and hands over to Complete, which clears the
 * mission's flag and then swaps the record for the money. SettleInterruptedPayment finds a record
 * left in the save game, checks it against what the scene's mission pays, and finishes it through
 * the same Complete. Both entry points work on the one loaded copy of each file, so a record that
 * could not be cleared on disk must not be overwritten by another payment.
 */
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
// The number shown is one above the index, so index 0 is reported as Mission_1.
std::string MissionName(int index) { return "Mission_" + std::to_string(index + 1); }
std::string Dollars(int32_t amount) { return std::to_string(amount) + "$"; }
constexpr const char* kNoMoreMissions = "; no other mission is offered in this run";
}  // namespace

// The first reason found is returned, and callers test only whether the string is empty.
// Unreadable files are reported ahead of failed writes.
std::string MissionPayment::Refusal() {
  const MissionDiskSaver& missions = MissionDiskSaver::LoadIfNotExists();
  const SavegamesHandler& saves = SavegamesHandler::LoadIfNotExists();
  if (missions.Blocked())
    return std::string("the mission file ") + MissionDiskSaver::configFileName +
           " could not be read, so missions done cannot be told from those to do";
  if (saves.Blocked())
    return std::string("the save game ") + SavegamesHandler::configFileName +
           " could not be read, so what a mission pays could not be saved";
  if (missions.WriteFailed())
    return std::string("the mission file ") + MissionDiskSaver::configFileName +
           " could not be written in this run, so a mission done could not be saved";
  if (saves.WriteFailed())
    return std::string("the save game ") + SavegamesHandler::configFileName +
           " could not be written in this run, so what a mission pays could not be saved";
  return {};
}

bool MissionPayment::HasFlag(int index) { return index >= 0 && index < BasicDefines::MAX_MISSIONS; }

// The sum is taken in 64 bits so that it can be compared before narrowing: 2147483600 + 100 gives
// 2147483700, which is above the 32-bit maximum, so the money stops at 2147483647 instead of
// turning negative.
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
  // The stored line is one above the index so that 0 can mean no record. A line of 1 gives index
  // 0, MAX_MISSIONS gives the last index, and anything outside that range gives -1.
  const int32_t line = save.placeHolder_9;
  return line > 0 && line <= BasicDefines::MAX_MISSIONS ? line - 1 : -1;
}

int32_t MissionPayment::PendingAmount(const ConfigurationType& save) { return save.placeHolder_8; }

bool MissionPayment::Pay(int index, int32_t amount) {
  // Checked before anything else because Complete uses the index directly as a position in the
  // mission list.
  if (!HasFlag(index)) {
    engine::Debug::LogWarning("WARNING: mission index " + std::to_string(index) +
                              " has no flag in the mission file; nothing is paid");
    return false;
  }
  MissionDiskSaver& missions = MissionDiskSaver::LoadIfNotExists();
  SavegamesHandler& saves = SavegamesHandler::LoadIfNotExists();
  // Asked before the record lines are touched, so a refused payment leaves the save game in memory
  // as it was.
  if (const std::string why = Refusal(); !why.empty()) {
    engine::Debug::LogWarning("WARNING: " + MissionName(index) + " is neither paid nor marked done: " + why);
    return false;
  }
  ConfigurationType& save = saves.parameters;
  IndexLine(save) = index + 1;
  AmountLine(save) = amount;
  saves.SaveConfig();
  // The mission file must not change until the record is confirmed; otherwise a stop here could
  // leave a mission done with nothing to show that it is owed money.
  if (!saves.Confirm()) {
    engine::Debug::LogWarning("WARNING: " + MissionName(index) + "'s " + Dollars(amount) + " could not be recorded: " +
                              "the save game " + SavegamesHandler::configFileName +
                              " could not be written, so the mission is not marked done either" + kNoMoreMissions);
    return false;
  }
  return Complete(missions, saves, index, amount);
}

// The record is on disk: the mission file, then the save game, each once the write
// before it is known written.
bool MissionPayment::Complete(MissionDiskSaver& missions, SavegamesHandler& saves, int index, int32_t amount) {
  // The flag is already 0 when an earlier run stopped between the two files. The mission file then
  // needs no write, and only the money is still due.
  if (missions.listOfMissionsToBeDone[static_cast<size_t>(index)] != 0) {
    missions.SetMissionFlag(index, 0);
    missions.SaveConfig();
    if (!missions.Confirm()) {
      engine::Debug::LogWarning("WARNING: " + MissionName(index) + "'s " + Dollars(amount) +
                                " is recorded in the save game, but the mission file " +
                                MissionDiskSaver::configFileName +
                                " could not be written to mark it done; a later run that can write it marks it done "
                                "and pays it" + kNoMoreMissions);
      return false;
    }
  }
  ConfigurationType& save = saves.parameters;
  // The money and the cleared record go out in one save, so the file on disk holds either the
  // record or the money. Splitting them into two saves could pay twice or not at all.
  AddMoney(save, amount);
  IndexLine(save) = 0;
  AmountLine(save) = 0;
  saves.SaveConfig();
  if (!saves.Confirm()) {
    engine::Debug::LogWarning("WARNING: " + MissionName(index) + " is marked done, but the save game " +
                              SavegamesHandler::configFileName + " could not be written with its " + Dollars(amount) +
                              "; the record saved before pays it in a later run" + kNoMoreMissions);
    return false;
  }
  return true;
}

void MissionPayment::SettleInterruptedPayment(const std::function<std::optional<int32_t>(int)>& paymentOf) {
  MissionDiskSaver& missions = MissionDiskSaver::LoadIfNotExists();
  SavegamesHandler& saves = SavegamesHandler::LoadIfNotExists();
  ConfigurationType& save = saves.parameters;
  // One line that is not 0 is enough to go on, so an amount left without an index is also cleaned
  // up below.
  if (IndexLine(save) == 0 && AmountLine(save) == 0) return;
  // Settled by a run that can read both files: on defaults it would be dropped unpaid.
  if (!Refusal().empty()) return;
  const int32_t index = PendingIndex(save);
  const int32_t amount = AmountLine(save);
  const std::optional<int32_t> owed = index >= 0 ? paymentOf(index) : std::nullopt;
  // An empty optional never equals an amount, so a mission the scene does not have falls through
  // to the warning.
  if (index >= 0 && owed == amount) {
    // Only ever recorded for a mission played to its end: it is marked done if the
    // mission file does not say so yet, and paid.
    const bool marked = missions.listOfMissionsToBeDone[static_cast<size_t>(index)] == 0;
    // The flag's old state is read before this call because Complete sets it to 0, after which the
    // two messages could not be told apart.
    if (Complete(missions, saves, index, amount))
      engine::Debug::Log(MissionName(index) + (marked ? " was done but its " + Dollars(amount) +
                                                            " had not been saved; paid now"
                                                      : " was played to its end but not yet marked done; marked done "
                                                        "and its " + Dollars(amount) + " paid now"));
    return;
  }
  if (index >= 0) {
    // Only a payment the game itself started is settled: the file may have been edited.
    engine::Debug::LogWarning("WARNING: the save game's payment record gives " + MissionName(index) + " " +
                              Dollars(amount) + ", but " +
                              (owed ? "it pays " + Dollars(*owed) : std::string("no such mission is here")) +
                              "; the record is dropped");
  } else {
    engine::Debug::LogWarning("WARNING: the save game's payment record names no mission; it is dropped");
  }
  // Clearing both lines makes the next run return early. The money and the mission's flag are left
  // as they are.
  IndexLine(save) = 0;
  AmountLine(save) = 0;
  saves.SaveConfig();
}

}  // namespace QVX::Questline
