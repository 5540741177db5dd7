/*
 * Uses a stored preference as a run-once mark around a delayed call.
 */
#include "combat/fullscreencontroller.h"

#include "platform/prefs/playerprefs.h"
#include "platform/services/device.h"

using namespace engine;

namespace {
constexpr const char* kKey = "EnableFullScreen";
}

void FullScreenController::Awake() {
  if (PlayerPrefs::GetInt(kKey, 0) != 0) return;
  Device::SetFullScreen(false);
  Invoke("ShowFullScreen", 1.0f);
}

void FullScreenController::ShowFullScreen() {
  Device::SetFullScreen(true);
  // Marked only once full screen is back, so a run that quits within the first second repeats the
  // switch next time.
  PlayerPrefs::SetInt(kKey, 1);
}
