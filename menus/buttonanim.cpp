#include "menus/buttonanim.h"

#include "platform/tween/tween.h"

using namespace engine;

void Buttonanim::Awake() { scale_ = GetTransform().LocalScale(); }

void Buttonanim::OnEnable() {
  // Hidden from the start of the delay, so the button is never pressed before it shows.
  GetTransform().SetLocalScale({0.0f, 0.0f, scale_.z});
  Tween::ScaleTo(GetGameObject(), scale_, {.time = kPopTime, .delay = delayvalue, .easeType = EaseType::easeOutBack});
}

void Buttonanim::OnDisable() {
  Tween::Stop(GetGameObject());
  GetTransform().SetLocalScale(scale_);
}
