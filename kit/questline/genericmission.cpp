/*
 * Drives a mission through its states from Update, one switch case per frame. StartExtended sets
 * up the marker, registers with the handler and lets the derived kind prepare itself; contact with
 * the trigger then opens a short window in which the start input is accepted. The kind's
 * DoWorkingThings runs while the state is working and ends the run through Finish or Fail. Finish
 * leads through two timed waits to Pay, which can start a linked mission.
 */
#include "kit/questline/genericmission.h"

#include "kit/combat/mainhud.h"
#include "kit/combat/simplefacecamera.h"
#include "kit/fieldkit/minimapindicator.h"
#include "kit/foundations/basicfunctions.h"
#include "kit/foundations/normalmaterial.h"
#include "kit/placard/adversitinghandler.h"
#include "kit/questline/missionhandler.h"
#include "kit/questline/missionpayment.h"
#include "platform/input/input.h"
#include "platform/input/virtualinput.h"
#include "platform/physics/collider.h"
#include "platform/render/material.h"

namespace QVX::Questline {

using QVX::Armory::MainHUD;

void GenericMission::StartExtended() {
  auto* indicator = GetGameObject().AddComponent<QVX::Fieldkit::MiniMapIndicator>();
  if (const engine::Material* material = QVX::Basics::BasicFunctions::GetMainMaterial(&GetTransform()))
    indicator->indicatorTexture = material->MainTexture();
  minimapIndicator.Reset(indicator);
  GetGameObject().AddComponent<QVX::Armory::SimpleFaceCamera>()->fixedRotation = engine::Vector3(90.0f, 0.0f, 0.0f);
  markerFader_.Reset(GetGameObject().AddComponent<QVX::Basics::NormalMaterial>());
  // The handler may have found this mission in its own search. AddMission ignores a repeat, so the
  // call matters for a mission made later.
  if (MissionHandler* handler = MissionHandler::Singleton.Get()) handler->AddMission(this);
  LoadGenericSpecifics();
  LoadSpecifics();
  // Comes last because a kind's Reset may work on what its load steps have just set up, as
  // Mission_KillSomeone does with its indicator list.
  Reset();
}

bool GenericMission::VisibleInMap() const {
  return GetGameObject().ActiveInHierarchy() && state == cState::inactive;
}

void GenericMission::OnTriggerStay(engine::Collider& other) {
  if (state != cState::inactive || !QVX::Basics::BasicFunctions::GetIsMainCharacter(other.GetGameObject().Name()))
    return;
  MainHUD* hud = MainHUD::Singleton.Get();
  if (missionEnabled && hud && cantBeStarted) hud->ShowMissionDescriptionText(missionText, DESCRIPTION_TIME);
  // Refilled on each contact, so the window closes TRIGGER_STAY_TIME after the last one.
  weAreInsideMissionTriggerCounter = TRIGGER_STAY_TIME;
}

// A start needs an inactive mission, a handler and a flag that is still to do. force skips only
// the check for another running mission, so even a linked mission does not start once its flag
// says it is done. An accepted start also wipes the description text.
void GenericMission::InitialiseMissionWhenItsPossible(bool force) {
  MissionHandler* handler = MissionHandler::Singleton.Get();
  if (state != cState::inactive || !handler) return;
  if (!MissionHandler::IsToDo(index)) return;
  if (!force && handler->GetAnyMissionWorking()) return;
  handler->SetActualEnabledMission(this);
  if (MainHUD* hud = MainHUD::Singleton.Get()) hud->ShowMissionDescriptionText("", 0.0f);
  state = cState::initialising;
}

void GenericMission::Finish() {
  state = cState::finishing;
  counterFinishingAndPaying = FINISHING_AND_PAYING_TIME;
}

void GenericMission::Fail() {
  if (MainHUD* hud = MainHUD::Singleton.Get())
    hud->ShowMisisionSpecificInformationText("Mission failed", FAILED_TEXT_TIME);
  // The kind puts its scene back, and the mission can then be started again: its flag in the
  // mission file is not touched here.
  Reset();
  state = cState::inactive;
}

void GenericMission::UpdateMarkerFading() {
  QVX::Basics::NormalMaterial* fader = markerFader_.Get();
  if (!fader) return;
  const bool heroAtIt = weAreInsideMissionTriggerCounter > 0.0f;
  // The step grows with the frame time to keep the fade speed steady: at 0.02 seconds a frame it
  // is 4.0 * 0.02 = 0.08.
  fader->SetFadingByState(!heroAtIt && state == cState::inactive, MARKER_FADE_SPEED * engine::Time::DeltaTime());
}

void GenericMission::Update() {
  const float dt = engine::Time::DeltaTime();
  UpdateMarkerFading();
  weAreInsideMissionTriggerCounter -= dt;
  if (weAreInsideMissionTriggerCounter > 0.0f &&
      (engine::VirtualInput::GetButtonUp(START_BUTTON) || engine::Input::GetKeyDown(engine::KeyCode::M)))
    InitialiseMissionWhenItsPossible(false);

  MainHUD* hud = MainHUD::Singleton.Get();
  switch (state) {
    case cState::initialising:
      if (startingTextOn && hud) hud->ShowMisisionSpecificInformationText("Mission starting", STARTING_TEXT_TIME);
      // Each run begins at the kind's first step, and its work starts on the following frame.
      Reset();
      state = cState::working;
      break;
    case cState::working:
      DoWorkingThings();
      break;
    case cState::finishing:
      // Finish filled the counter with 2 seconds. When they are gone it is filled again for the
      // paying state, so the money comes about 4 seconds after Finish was called.
      if (counterFinishingAndPaying <= 0.0f) {
        if (hud && endingTextOn) hud->ShowMisisionSpecificInformationText("Well done", ENDING_TEXT_TIME);
        state = cState::paying;
        counterFinishingAndPaying = FINISHING_AND_PAYING_TIME;
      }
      counterFinishingAndPaying -= dt;
      break;
    case cState::paying:
      if (counterFinishingAndPaying <= 0.0f) Pay();
      counterFinishingAndPaying -= dt;
      break;
    case cState::inactive:
    case cState::done:
      break;
  }
}

void GenericMission::Pay() {
  // Done before anything else can look at the state: the payment happens once.
  state = cState::done;
  if (MainHUD* hud = MainHUD::Singleton.Get(); hud && missionPayment > 0)
    hud->ShowMisisionSpecificInformationText("You win " + std::to_string(missionPayment) + "$", ENDING_TEXT_TIME);
  MissionPayment::Pay(index, missionPayment);
  // This mission already counts as done here, and force lets the link start even while some other
  // mission is running.
  if (GenericMission* next = linkedMission.Get()) next->InitialiseMissionWhenItsPossible(true);
  if (QVX::Placard::AdversitingHandler* counter = QVX::Placard::AdversitingHandler::Singleton; counter && showAdsOnEnd)
    counter->ShowVideo(true, "paying");
}

}  // namespace QVX::Questline
