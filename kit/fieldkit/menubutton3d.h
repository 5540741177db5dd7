#pragma once
// A world button of the 3D level menu. It bobs on a small curve around where it was
// placed; while it is the selected one of its group it spins about its own z axis.
#include "kit/foundations/button3d.h"
#include "kit/foundations/genericsplinefunction.h"

namespace QVX::Fieldkit {

class MenuButton3D : public QVX::Generic::Button3D {
 public:
  static constexpr float SPIN_SPEED = 900.0f;  // degrees per second
  static constexpr float BOB_WALK = 600.0f;    // curve samples per second

  bool hasMovementSpline = true;
  engine::Vector3 originalPosition{0.0f};
  engine::Quaternion originalRotation{1, 0, 0, 0};
  QVX::Generic::GenericSplineFunction cameraSpline;

  void Load() override;
  void Update() override;
  void DoWhenDetected() override;
  void ResetMissingScriptsFinderVariables() override { selected = false; }

 private:
  bool loaded_ = false;
};

}  // namespace QVX::Fieldkit
