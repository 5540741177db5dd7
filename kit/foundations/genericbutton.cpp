/*
 * Gives a button its press feedback: Start builds a pulse from the current scale, DoPression plays
 * the click and restarts the pulse, and PulseStep walks it from a subclass's Update.
 */
#include "kit/foundations/genericbutton.h"

#include "kit/foundations/sceneconnector.h"
#include "platform/audio/audiosource.h"

namespace QVX::Generic {

void GenericButton::Start() {
  if (pulsable) {
    const engine::Vector3 s = GetTransform().LocalScale();
    // A scale of 2 dips to 1.8 and returns to 2.
    pulsationSpline.Build(s, s * 0.9f, s);
  }
  Load();
}

void GenericButton::PulseStep() {
  if (!pulsable || !pulsationSpline.Built()) return;
  const engine::Vector3 point = pulsationSpline.Step(PULSE_WALK);
  if (point != GetTransform().LocalScale()) GetTransform().SetLocalScale(point);
}

void GenericButton::DoPression() {
  if (SceneConnector* connector = SceneConnector::Singleton.Get())
    if (auto* click = connector->GetGameObject().GetComponent<engine::AudioSource>()) click->Play();
  if (pulsable && pulsationSpline.Built()) pulsationSpline.Restart();
}

}  // namespace QVX::Generic
