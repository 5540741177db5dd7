#include "kit/foundations/genericbutton.h"

#include "kit/foundations/sceneconnector.h"
#include "platform/audio/audiosource.h"

namespace QVX::Generic {

void GenericButton::Start() {
  if (pulsable) {
    const engine::Vector3 s = GetTransform().LocalScale();
    pulsationSpline.Clear();
    pulsationSpline.AddPoint(s, false);
    pulsationSpline.AddPoint(s * 0.9f, false);
    pulsationSpline.AddPoint(s, true);
    pulsationSpline.ForceEnd();
  }
  Load();
}

void GenericButton::PulseStep() {
  if (!pulsable) return;
  pulsationSpline.UpdateUntilEnd(engine::Time::DeltaTime() * PULSE_WALK);
  const engine::Vector3 point = pulsationSpline.GetActualPoint();
  if (point != GetTransform().LocalScale()) GetTransform().SetLocalScale(point);
}

void GenericButton::DoPression() {
  if (SceneConnector* connector = SceneConnector::Singleton.Get())
    if (auto* click = connector->GetGameObject().GetComponent<engine::AudioSource>()) click->Play();
  if (pulsable) pulsationSpline.Restart();
}

}  // namespace QVX::Generic
