/*
 * Steps the blink counter each frame and switches the object's light, if any, accordingly.
 */
#include "kit/combat/lightblinking.h"

#include "platform/render/light.h"

namespace QVX::Armory {

void LightBlinking::Update() {
  const bool on = blink.Step(engine::Time::DeltaTime(), inverse);
  if (auto* light = GetGameObject().GetComponent<engine::Light>()) light->SetEnabled(on);
}

}  // namespace QVX::Armory
