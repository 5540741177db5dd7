/*
 * Holds a pedestrian that enters and steers it by keyboard. Entering forces it idle, each update
 * turns it towards the changer, and a key press sends it to one of the safe zones collected at
 * start. The last detected pedestrian links these steps: while there is none the update does
 * nothing, number keys included.
 */
#include "kit/crowdsim/extendedindividualbehaviourchanger.h"

#include "kit/crowdsim/genericindividual.h"
#include "kit/crowdsim/individualhandler.h"
#include "kit/crowdsim/safezonechoice.h"
#include "platform/audio/audiosource.h"
#include "platform/input/input.h"

namespace QVX::Crowdsim {

void ExtendedIndividualBehaviourChanger::StartExtended() {
  SafeZoneChoice::Collect(safeZone.Get(), safeZonesList, safeZoneTotalProbability);
}

void ExtendedIndividualBehaviourChanger::OnTriggerEnterExtended(engine::Collider& /*other*/) {
  GenericIndividual* individual = lastDetectedGenericIndividual.Get();
  if (!individual) return;
  engine::Debug::Log("ExtendedIndividualBehaviourChanger -> new generic individual detected: " +
                     individual->GetGameObject().Name());
  if (auto* source = GetGameObject().GetComponent<engine::AudioSource>()) {
    source->Stop();
    source->Play();
  }
  // Forced, so the long time goes into the state timer, which keeps a new state from being rolled.
  individual->GoToIdle(HOLD_TIME, true);
}

void ExtendedIndividualBehaviourChanger::UpdateExtended() {
  GenericIndividual* individual = lastDetectedGenericIndividual.Get();
  if (!IndividualHandler::Singleton || !individual) return;
  engine::Transform& body = individual->GetTransform();
  engine::Vector3 toChanger = GetTransform().Position() - body.Position();
  // Dropping the height difference keeps the body from leaning towards a changer placed higher or
  // lower.
  toChanger.y = 0.0f;
  if (engine::Vec3::SqrMagnitude(toChanger) > 0.0f)
    body.SetRotation(engine::Quat::Slerp(body.Rotation(), engine::Quat::LookRotation(toChanger),
                                         TURN_RATE * engine::Time::DeltaTime()));
  if (engine::Input::GetKeyDown(keycodeToScareAll)) {
    individual->GoToSafeZone(SafeZoneChoice::Pick(safeZonesList, safeZoneTotalProbability, safeZone.Get()), HOLD_TIME);
    // Letting go also ends the turning above, which would otherwise work against the run.
    lastDetectedGenericIndividual.Reset();
  }
  // Key 0 stands for the first zone, key 1 for the second; the ten digit keys set the limit.
  for (int k = 0; k < static_cast<int>(safeZonesList.size()) && k < 10; ++k) {
    if (!engine::Input::GetKeyDown(static_cast<engine::KeyCode>(static_cast<int>(engine::KeyCode::Alpha0) + k)))
      continue;
    for (const auto& handle : IndividualHandler::GenericIndividualList())
      if (GenericIndividual* each = handle.Get()) each->GoToSafeZone(SafeZoneChoice::At(safeZonesList, k), scaredTime);
  }
}

}  // namespace QVX::Crowdsim
