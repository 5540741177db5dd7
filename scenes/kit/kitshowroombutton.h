#pragma once
// An on-screen showroom button: a press asks the showroom for one step to its side.
#include "kit/foundations/button2d.h"
#include "kit/foundations/modelshowroom.h"

namespace scenes {

class KitShowroomButton : public QVX::Generic::Button2D {
 public:
  KitShowroomButton(QVX::Generic::ModelShowroom* showroom, bool left) : showroom_(showroom), left_(left) {}
  void DoWhenDetected() override;

 private:
  engine::Handle<QVX::Generic::ModelShowroom> showroom_;
  bool left_;
};

// A button object at viewport position (x, y) that steps the showroom left or right.
KitShowroomButton* MakeKitShowroomButton(const std::string& name, float x, float y,
                                         QVX::Generic::ModelShowroom* showroom, bool left);

}  // namespace scenes
