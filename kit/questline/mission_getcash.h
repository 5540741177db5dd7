#pragma once
// Earn an amount of cash: the money is noted when the mission starts working, and the
// mission finishes once the save game's money has grown by cashTarget since then.
#include <cstdint>

#include "kit/questline/genericmission.h"

namespace QVX::Questline {

class Mission_GetCash : public GenericMission {
 public:
  enum class cOwnState { saveActualCash = 0, takingMoreCash = 1, finishing = 2 };
  static constexpr float FIRST_COUNT_DELAY = 2.0f;
  static constexpr float LEFT_TEXT_TIME = 1.0f;

  int cashTarget = 2500;
  cOwnState ownState = cOwnState::saveActualCash;
  int64_t actualCash = 0;
  int64_t totalCashTarget = 0;
  float timeBeforeTakingMoreCash = 0.0f;

  void Reset() override;
  void DoWorkingThings() override;

 private:
  void TakeMoneySnapshot();
};

}  // namespace QVX::Questline
