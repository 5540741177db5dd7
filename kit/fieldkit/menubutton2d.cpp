/*
 * Passes a press to the menu handler, and drops it when there is none.
 */
#include "kit/fieldkit/menubutton2d.h"

#include "kit/fieldkit/menuhandler.h"

namespace QVX::Fieldkit {

void MenuButton2D::DoWhenDetected() {
  if (MenuHandler* menu = MenuHandler::Singleton.Get()) menu->HandleButton(*this);
}

}  // namespace QVX::Fieldkit
