/*
 * Runs a two-state light on one countdown, actualStateTime. Awake settles the state and its time
 * before the hooks run; Update then counts down, calls the current state's hook and switches when
 * the time is used up. The remaining methods give derived lights a shared way to find, colour and
 * label their parts.
 */
#include "kit/foundations/generictrafficlightbase.h"

#include <cmath>

#include "kit/foundations/basicfunctions.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/ui/textmesh.h"

namespace QVX::Generic {

void GenericTrafficLightBase::LoadInitialState() {
  // The state must be settled first, since Reset picks the time by it. Without `inversed` the
  // state stays as it is.
  if (inversed) state = cState::red;
  Reset();
}

void GenericTrafficLightBase::Awake() {
  LoadInitialState();
  SetInitialStateExtended();
  AwakeExtended();
}

void GenericTrafficLightBase::SetInitialState() {
  LoadInitialState();
  SetInitialStateExtended();
}

void GenericTrafficLightBase::Reset() { actualStateTime = state == cState::red ? timeInRed : timeInGreen; }

void GenericTrafficLightBase::Update() {
  // The hook of a new state first runs one frame after the switch.
  if (state == cState::red) {
    if (actualStateTime > 0.0f) {
      DoOnRed();
    } else {
      state = cState::green;
      actualStateTime = timeInGreen;
    }
  } else {
    if (actualStateTime > 0.0f) {
      DoOnGreen();
    } else {
      state = cState::red;
      actualStateTime = timeInRed;
    }
  }
  // Also taken off in the switching frame: a fresh 30 s state stands at 29.98 after a 0.02 s
  // frame, and any overrun of the old state is dropped.
  actualStateTime -= engine::Time::DeltaTime();
  UpdateExtended();
}

// The last frame of a state can leave the time below zero; -0.01 truncates to 0 and shows "0s".
std::string GenericTrafficLightBase::CountdownText() const {
  // Bounded before the cast: an authored time of any size still shows a number.
  const double left = std::trunc(std::fmax(-1e9, std::fmin(1e9, static_cast<double>(actualStateTime))));
  return std::to_string(static_cast<long long>(left)) + "s";
}

void GenericTrafficLightBase::ShowCountdown(engine::TextMesh* text) const {
  if (text) text->SetText(CountdownText());
}

void GenericTrafficLightBase::Tint(engine::Renderer* renderer, const engine::Color& colour) {
  if (!renderer) return;
  if (engine::Material* material = renderer->GetMaterial()) material->SetColor({colour.r, colour.g, colour.b, 0.9f});
}

void GenericTrafficLightBase::TakeLookParts(engine::Handle<engine::Renderer>& renderer,
                                            engine::Handle<engine::TextMesh>& timeText) {
  renderer.Reset(GetGameObject().GetComponent<engine::Renderer>());
  engine::Transform* text = QVX::Basics::BasicFunctions::GetTransformInChildsByName(&GetTransform(), "TimeText");
  timeText.Reset(text ? text->GetGameObject().GetComponent<engine::TextMesh>() : nullptr);
}

}  // namespace QVX::Generic
