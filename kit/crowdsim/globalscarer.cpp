/*
 * Collects the safe zones and their total weight on waking, then turns key presses into calls that
 * send the registered pedestrians to safety. Awake must come first, because both the digit keys
 * and the weighted picks read the list it fills.
 */
#include "kit/crowdsim/globalscarer.h"

#include <string>

#include "kit/crowdsim/genericindividual.h"
#include "kit/crowdsim/individualhandler.h"
#include "kit/crowdsim/safezonechoice.h"
#include "platform/input/input.h"

namespace QVX::Crowdsim {

namespace {
// Negative, so it cannot clash with a zone index.
constexpr int kEachPicks = -1;
}

void GlobalScarer::Awake() { SafeZoneChoice::Collect(safeZone.Get(), safeZonesList, safeZoneTotalProbability); }

void GlobalScarer::Update() {
  if (!IndividualHandler::Singleton) return;
  if (engine::Input::GetKeyDown(keycodeToScareAll)) ScareAll(kEachPicks);
  // Digit k stands for list index k: with 3 zones only keys 0 to 2 respond.
  for (int k = 0; k < static_cast<int>(safeZonesList.size()) && k < 10; ++k)
    if (engine::Input::GetKeyDown(static_cast<engine::KeyCode>(static_cast<int>(engine::KeyCode::Alpha0) + k)))
      ScareAll(k);
}

void GlobalScarer::ScareAll(int zone) {
  const auto& list = IndividualHandler::GenericIndividualList();
  engine::Debug::Log("Scare all: " + std::to_string(list.size()));
  for (const auto& handle : list) {
    GenericIndividual* individual = handle.Get();
    if (!individual) continue;
    // Picked inside the loop, so pedestrians can scatter to different zones.
    engine::GameObject* to = zone == kEachPicks
                                 ? SafeZoneChoice::Pick(safeZonesList, safeZoneTotalProbability, safeZone.Get())
                                 : SafeZoneChoice::At(safeZonesList, zone);
    individual->GoToSafeZone(to, scaredTime);
  }
}

}  // namespace QVX::Crowdsim
