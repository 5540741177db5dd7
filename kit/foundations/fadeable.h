#pragma once
// The kit's fader: 0 hidden to 1 opaque, moved at `speed` per second. It shows itself
// on the first of an image, a raw image, or its renderer's material (whose direct
// children follow, offset by childDifferential); a widget is switched on exactly while
// its fading is above 0.
#include "platform/core/core.h"

namespace QVX::Generic {

class Fadeable : public engine::Behaviour {
 public:
  float fading = 1.0f;
  float speed = 2.0f;
  bool manual = false;  // applied only when asked, not each physics step
  float childDifferential = 0.0f;

  void Start() override;
  void FixedUpdate() override { GeneralUpdate(); }

  void SetFading(float f);
  float GetFading() const { return fading; }
  void IncrementFading();
  void DecrementFading();
  void SetFadingByExternal(bool in) { in ? IncrementFading() : DecrementFading(); }
  void UpdateFading();
  void GeneralUpdate() {
    if (!manual) UpdateFading();
  }
};

}  // namespace QVX::Generic
