#include "kit/foundations/generictrafficlightbase.h"

namespace QVX::Generic {

void GenericTrafficLightBase::LoadInitialState() {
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
  actualStateTime -= engine::Time::DeltaTime();
  UpdateExtended();
}

}  // namespace QVX::Generic
