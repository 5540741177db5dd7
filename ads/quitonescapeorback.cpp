/*
 * Quits in the frame the Escape key goes down, which Android's back key maps to.
 */
#include "ads/quitonescapeorback.h"

#include "platform/input/input.h"
#include "platform/services/device.h"

using namespace engine;

void QuitOnEscapeOrBack::UpdateA() {
  if (Input::GetKeyDown(KeyCode::Escape)) Device::Quit();
}
