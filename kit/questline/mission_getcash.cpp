/*
 * Compares the save game's money with a target fixed at the start of the run. The first working
 * step takes the snapshot, the second waits and then compares on each frame, and the third calls
 * Finish one frame after the target is met.
 */
#include "kit/questline/mission_getcash.h"

#include <algorithm>
#include <string>

#include "kit/combat/mainhud.h"
#include "kit/world/savegameshandler.h"

namespace QVX::Questline {

namespace {
int64_t Money() { return SavegamesHandler::LoadIfNotExists().parameters.playerMoney; }
}  // namespace

void Mission_GetCash::TakeMoneySnapshot() {
  actualCash = Money();
  // With 1000 in hand and a cashTarget of 2500 the target is 3500, so at 3000 the HUD shows 500
  // left. Money spent on the way has to be earned again. The 64-bit sum cannot overflow.
  totalCashTarget = actualCash + cashTarget;
}

void Mission_GetCash::Reset() {
  TakeMoneySnapshot();
  ownState = cOwnState::saveActualCash;
}

void Mission_GetCash::DoWorkingThings() {
  switch (ownState) {
    case cOwnState::saveActualCash:
      timeBeforeTakingMoreCash = FIRST_COUNT_DELAY;
      // Taken again, because the money may have changed between Reset and the first working frame.
      TakeMoneySnapshot();
      ownState = cOwnState::takingMoreCash;
      break;
    case cOwnState::takingMoreCash:
      if (timeBeforeTakingMoreCash <= 0.0f) {
        const int64_t left = std::max<int64_t>(0, totalCashTarget - Money());
        if (left > 0) {
          if (QVX::Armory::MainHUD* hud = QVX::Armory::MainHUD::Singleton.Get())
            hud->ShowMissionMinimalInformationText(std::to_string(left) + "$ left!", LEFT_TEXT_TIME);
        } else {
          ownState = cOwnState::finishing;
        }
      }
      // The delay is not refilled, so after the first 2 seconds the comparison runs on each frame.
      timeBeforeTakingMoreCash -= engine::Time::DeltaTime();
      break;
    case cOwnState::finishing:
      ownState = cOwnState::takingMoreCash;
      Finish();
      break;
  }
}

}  // namespace QVX::Questline
