/*
 * Flips the help on the frame Tab goes down, so holding the key toggles it once.
 */
#include "combat/rig/controlsinfo.h"

#include "platform/input/input.h"

using namespace engine;

namespace rig {

void ControlsInfo::Update() {
  if (!Input::GetKeyDown(KeyCode::Tab)) return;
  ShowHide = !ShowHide;
  SetShown(Text01, ShowHide);
  if (ShowHide) {
    SetShown(Text02, true);
  } else if (GameObject* second = Text02.Get()) {
    engine::Destroy(second);
  }
}

}  // namespace rig
