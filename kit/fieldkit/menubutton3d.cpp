#include "kit/fieldkit/menubutton3d.h"

#include "kit/fieldkit/menuhandler.h"

namespace QVX::Fieldkit {

void MenuButton3D::Load() {
  originalPosition = GetTransform().Position();
  originalRotation = GetTransform().Rotation();
  loaded_ = true;
  if (!hasMovementSpline) return;
  cameraSpline.Clear();
  cameraSpline.AddPoint({0.0f, 1.0f, 0.0f}, false);
  cameraSpline.AddPoint({0.0f, -1.0f, 0.0f}, false);
  cameraSpline.AddPoint({0.0f, 1.0f, 0.0f}, true);
  // Buttons side by side bob out of step.
  cameraSpline.SetActualLength(static_cast<float>(engine::Random::RangeInt(0, cameraSpline.TotalLength())));
}

void MenuButton3D::Update() {
  Button3D::Update();
  if (!loaded_) return;
  const float dt = engine::Time::DeltaTime();
  engine::Transform& t = GetTransform();
  if (selected)
    t.SetRotation(t.Rotation() * engine::Quat::Euler({0.0f, 0.0f, SPIN_SPEED * dt}));
  else
    t.SetRotation(originalRotation);
  if (hasMovementSpline && cameraSpline.Usable()) {
    t.SetPosition(originalPosition + cameraSpline.GetActualPoint());
    cameraSpline.Update(BOB_WALK * dt);
  }
}

// A press the menu refused (its input lock) leaves the selection as it was.
void MenuButton3D::DoWhenDetected() {
  MenuHandler* menu = MenuHandler::Singleton.Get();
  if (menu && menu->HandleButton(*this)) selected = true;
}

}  // namespace QVX::Fieldkit
