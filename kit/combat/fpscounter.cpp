#include "kit/combat/fpscounter.h"

#include <fmt/format.h>

#include "platform/ui/text.h"

namespace QVX::Armory {

void FPSCounter::Start() {
  text_.Reset(GetGameObject().GetComponent<engine::Text>());
  if (!text_) SetEnabled(false);
  timeleft = timeBetweenUpdates;
}

void FPSCounter::Update() {
  engine::Text* text = text_.Get();
  if (!text) return;
  // Real frame time: a paused game still counts its frames, and a zero-length frame
  // adds nothing rather than dividing by zero.
  const float frame = engine::Time::UnscaledDeltaTime();
  timeleft -= frame;
  if (frame > 0.0f) {
    acumulatedFPS += engine::Time::TimeScale() / frame;
    ++actualFrames;
  }
  if (timeleft > 0.0f) return;
  const float fps = actualFrames > 0 ? acumulatedFPS / static_cast<float>(actualFrames) : 0.0f;
  text->SetText(fmt::format("{:.2f} fps", fps));
  text->SetColor(fps < SLOW_BELOW ? engine::Color{1.0f, 0.92f, 0.016f, 1.0f} : engine::Color{0.0f, 0.0f, 1.0f, 1.0f});
  timeleft = timeBetweenUpdates;
  acumulatedFPS = 0.0f;
  actualFrames = 0;
}

}  // namespace QVX::Armory
