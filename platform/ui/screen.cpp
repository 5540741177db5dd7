/*
 * Static access to the current engine's ScreenService, so each engine has its own screen; a
 * refused size or density leaves the old one in place.
 */
#include "platform/ui/screen.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/ui/eventsystem.h"
#include "platform/ui/screenservice.h"

namespace engine {

namespace {
ScreenService& S() { return Engine::Current().Service<ScreenService>(); }
}  // namespace

int Screen::Width() { return S().width; }
int Screen::Height() { return S().height; }
float Screen::Dpi() { return S().dpi; }

void Screen::SetResolution(int width, int height) {
  if (width <= 0 || height <= 0) {
    Debug::LogError("Screen.SetResolution: invalid size " + std::to_string(width) + "x" + std::to_string(height));
    return;
  }
  S().width = width;
  S().height = height;
  // Runs after both sides are stored, so the layout does not see a new width with an old height.
  if (EventSystem* es = Engine::Current().FindService<EventSystem>()) es->SyncLayout();
}

void Screen::SetDpi(float dpi) {
  // Written as a negation so that NaN, which fails the comparison, is refused too.
  if (!(dpi > 0.0f)) {
    Debug::LogError("Screen: invalid dpi " + std::to_string(dpi));
    return;
  }
  S().dpi = dpi;
}

}  // namespace engine
