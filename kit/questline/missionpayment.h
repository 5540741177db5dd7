#pragma once
// Paying a mission touches two files: the mission file (the mission's flag goes to 0)
// and the save game (the money). A crash between the two writes must neither lose the
// payment of a mission the files call done nor pay a mission twice, so before either
// write the save game records the payment in flight in two of its spare lines
// (PENDING_INDEX_LINE: the mission's index + 1, PENDING_AMOUNT_LINE: the amount, the
// money itself unchanged). Then the mission file is written, then the save game with
// the money and the record cleared. On the next start the record decides: the mission
// file calls the mission done, so the amount is added; the mission is still to do, so
// the record is dropped and the mission is played again. Each write replaces its file
// atomically, so a crash inside one leaves the old file whole.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace QVX::Questline {

struct ConfigurationType;

class MissionPayment {
 public:
  // Adds amount to the money in memory, without passing the 32-bit range.
  static void AddMoney(ConfigurationType& save, int64_t amount);
  // Money += amount, the mission's flag = 0, both files saved as above. False, with
  // nothing changed, for an index the mission file has no flag for or while Refusal()
  // gives a reason.
  static bool Pay(int index, int32_t amount);
  // Settles a payment that a crash cut short; called once the files are read and the
  // scene's missions are made. `paymentOf` gives the amount the mission of an index
  // pays, or nothing when the scene has none: a record whose amount is not that is
  // dropped with a warning, unpaid. Left for a later run while Refusal() gives a reason.
  static void SettleInterruptedPayment(const std::function<std::optional<int32_t>(int)>& paymentOf);

  // Why no mission may pay now: a save file that exists but could not be read is kept
  // as it is and never written, so a payment could be neither saved nor told from one
  // already made. Empty when both files can take a payment.
  static std::string Refusal();
  // The mission file holds a flag for this index.
  static bool HasFlag(int index);
  static int32_t PendingIndex(const ConfigurationType& save);  // -1: none in flight
  static int32_t PendingAmount(const ConfigurationType& save);
};

}  // namespace QVX::Questline
