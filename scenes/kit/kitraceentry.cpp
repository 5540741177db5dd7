/*
 * Checks each frame for the race button going down and then loads the race scene; without a scene
 * connector the press does nothing.
 */
#include "scenes/kit/kitraceentry.h"

#include "kit/foundations/sceneconnector.h"
#include "platform/input/virtualinput.h"
#include "scenes/kit/kitracescene.h"

namespace scenes {

void KitRaceEntry::Update() {
  QVX::Generic::SceneConnector* connector = QVX::Generic::SceneConnector::Singleton.Get();
  if (connector && engine::VirtualInput::GetButtonDown("PlayTheRaceButton"))
    connector->GoToLevelByIndex(KitRaceSceneIndex);
}

}  // namespace scenes
