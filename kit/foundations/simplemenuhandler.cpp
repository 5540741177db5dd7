/*
 * Polls its button each frame and passes its scene index to the scene connector; without a
 * connector a press does nothing.
 */
#include "kit/foundations/simplemenuhandler.h"

#include "kit/foundations/sceneconnector.h"
#include "platform/input/virtualinput.h"

namespace QVX::Generic {

void SimpleMenuHandler::Update() {
  SceneConnector* connector = SceneConnector::Singleton.Get();
  if (connector && engine::VirtualInput::GetButtonDown(buttonName)) connector->GoToLevelByIndex(levelIndex);
}

}  // namespace QVX::Generic
