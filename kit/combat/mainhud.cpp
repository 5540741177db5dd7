#include "kit/combat/mainhud.h"

namespace QVX::Armory {

engine::Handle<MainHUD> MainHUD::Singleton;

void MainHUD::Update() {
  if (basicMessageCounter > 0.0f) basicMessageCounter -= engine::Time::DeltaTime();
}

void MainHUD::ShowBasicMessage(const std::string& text, float time) {
  basicMessageText = text;
  basicMessageCounter = time;
  engine::Debug::Log("HUD: " + text);
}

}  // namespace QVX::Armory
