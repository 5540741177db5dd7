#pragma once
// The menu's shared fade overlay. Pages only ever switch it on; it fades out on its own
// and switches itself off. It never takes pointers, so it does not hold up a press.
#include "platform/core/core.h"
#include "platform/ui/image.h"

class Fadeoverlay : public engine::Behaviour {
 public:
  float fadeTime = 0.5f;
  engine::Handle<engine::Image> image;

  static void RegisterMethods(engine::MethodTable& t) { t.Add("Hideme", &Fadeoverlay::Hideme); }

  void OnEnable() override;
  void Hideme();
};
