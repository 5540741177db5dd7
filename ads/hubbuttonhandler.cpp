/*
 * Connects a derived class's Click to its button through a handle, so a press after the component
 * is gone does nothing.
 */
#include "ads/hubbuttonhandler.h"

using namespace engine;

void HubButtonHandler::Start() {
  Button* button = OwnButton();
  if (!button) {
    Debug::LogError("------- " + GetGameObject().Name() + ": no button to handle");
    return;
  }
  Handle<HubButtonHandler> self(this);
  button->onClick.AddListener([self] {
    if (HubButtonHandler* h = self.Get()) h->Click();
  });
}
