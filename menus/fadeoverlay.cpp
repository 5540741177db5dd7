/*
 * Starts each enable from a fully opaque image, fades its alpha to zero, and uses a delayed call
 * of the same length to switch the object off.
 */
#include "menus/fadeoverlay.h"

#include "platform/tween/tween.h"

using namespace engine;

void Fadeoverlay::OnEnable() {
  if (Image* img = image.Get()) {
    Color c = img->GetColor();
    c.a = 1.0f;
    img->SetColor(c);
    Handle<Image> target(img);
    Tween::FadeTo(GetGameObject(),
                  {.get = [target] { return target ? target->GetColor() : Color::White(); },
                   .set = [target](const Color& col) {
                     if (target) target->SetColor(col);
                   },
                   .owner = img},
                  0.0f, {.time = fadeTime, .easeType = EaseType::linear});
  }
  // A call left from an earlier enable would cut this fade short.
  CancelInvoke("Hideme");
  Invoke("Hideme", fadeTime);
}

void Fadeoverlay::Hideme() { GetGameObject().SetActive(false); }
