#pragma once
// Paying a mission touches two files: the mission file (the mission's flag goes to 0)
// and the save game (the money). Whatever stops the program or fails a write, the
// payment is made once and the mission marked done once, so the save game first
// records the payment in two of its spare lines (PENDING_INDEX_LINE: the mission's
// index + 1, PENDING_AMOUNT_LINE: the amount, the money itself unchanged). Each later
// write waits until the one before it is known on disk (a write only queued proves
// nothing): the record, then the mission file, then the save game with the money and
// the record cleared. A write that fails ends the payment there: the record stays in
// memory and goes with every later save of the save game, and no other mission pays
// in that run.
// A run that finds a record settles it once the files are read and the scene's
// missions are made: the mission is marked done when the file does not say so yet, and
// the amount is added, by the same two steps. The record is only ever written for a
// mission that was played to its end. Each write replaces its file atomically, so a
// crash inside one leaves the old file whole.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace QVX::Questline {

struct ConfigurationType;
class MissionDiskSaver;
class SavegamesHandler;

class MissionPayment {
 public:
  // Adds amount to the money in memory, without passing the 32-bit range.
  static void AddMoney(ConfigurationType& save, int64_t amount);
  // Money += amount, the mission's flag = 0, both files saved as above. False, with
  // nothing changed, for an index the mission file has no flag for or while Refusal()
  // gives a reason; false, with a warning, when a write failed: the payment is then
  // left to the next run, as a crash would leave it.
  static bool Pay(int index, int32_t amount);
  // Settles a payment that a crash or a failed write cut short; called once the files
  // are read and the scene's missions are made. `paymentOf` gives the amount the
  // mission of an index pays, or nothing when the scene has none: a record whose amount
  // is not that is dropped with a warning, unpaid. Left for a later run while Refusal()
  // gives a reason, or when a write fails again.
  static void SettleInterruptedPayment(const std::function<std::optional<int32_t>(int)>& paymentOf);

  // Why no mission may pay now: a save file that exists but could not be read is kept
  // as it is and never written, so a payment could be neither saved nor told from one
  // already made; a file whose write failed in this run has a payment left unfinished.
  // Empty when both files can take a payment.
  static std::string Refusal();
  // The mission file holds a flag for this index.
  static bool HasFlag(int index);
  static int32_t PendingIndex(const ConfigurationType& save);  // -1: none in flight
  static int32_t PendingAmount(const ConfigurationType& save);

 private:
  // The steps of a payment after its record is on disk; false, with a warning, when a
  // write failed and the record stays.
  static bool Complete(MissionDiskSaver& missions, SavegamesHandler& saves, int index, int32_t amount);
};

}  // namespace QVX::Questline
