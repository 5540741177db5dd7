/*
 * Empties and refills the pointer list on each Update, so index 0 is the mouse and touch i sits at
 * i + 1, with z 0.
 */
#include "kit/garage/gameconfiguration.h"

#include "platform/input/input.h"

namespace QVX::Garage {

engine::Handle<GameConfiguration> GameConfiguration::Singleton;

void GameConfiguration::Update() {
  mousePositionList.clear();
  mousePositionList.push_back(engine::Input::MousePosition());
  for (int i = 0; i < engine::Input::TouchCount(); ++i) {
    const engine::Vector2 p = engine::Input::GetTouch(i).position;
    mousePositionList.emplace_back(p.x, p.y, 0.0f);
  }
}

}  // namespace QVX::Garage
