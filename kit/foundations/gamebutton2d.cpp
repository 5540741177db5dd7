/*
 * Passes the press on to the scene connector's GoToMenu; with no connector alive nothing happens,
 * and Escape takes the same path.
 */
#include "kit/foundations/gamebutton2d.h"

#include "kit/foundations/sceneconnector.h"
#include "platform/input/input.h"

namespace QVX::Generic {

void GameButton2D::DoWhenDetected() {
  if (SceneConnector* connector = SceneConnector::Singleton.Get()) connector->GoToMenu();
}

void GameButton2D::UpdateExtended() {
  if (engine::Input::GetKey(engine::KeyCode::Escape) && GetGameObject().Name() == BACK_BUTTON_NAME) DoWhenDetected();
}

}  // namespace QVX::Generic
