#pragma once
// A zoom slider that follows the pointer up and down a band of the screen and turns the
// slider's height into a zoom value. It follows until the pointer is first released.
#include "platform/core/core.h"

class ZoomScript : public engine::Behaviour {
 public:
  static inline engine::Handle<ZoomScript> myScript;

  engine::Handle<engine::GameObject> SliderObj;  // placed in viewport units, like the band
  float Height_Min = 0.2f;  // the band, in viewport heights
  float Height_Max = 0.8f;
  float Height_Total = 0.6f;
  bool Touch_Enable = true;
  engine::Vector2 Pos_Touch{0.0f};  // the pointer in viewport coordinates
  int ZoomValue = 0;

  void Awake() override;
  void Start() override;
  void Update() override;
};
