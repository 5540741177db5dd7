#pragma once
// A light that alternates red and green forever; the time left in the current state
// can be read at any moment.
#include <string>

#include "platform/core/core.h"

namespace engine {
class Renderer;
class TextMesh;
}  // namespace engine

namespace QVX::Generic {

class GenericTrafficLightBase : public engine::Behaviour {
 public:
  enum class cState { red = 0, green = 1 };

  bool inversed = false;  // starts red whatever the configured state
  float timeInGreen = 30.0f;
  float timeInRed = 30.0f;
  cState state = cState::green;
  float actualStateTime = 0.0f;  // seconds left in the state

  void Awake() final;
  void Update() final;

  void SetInitialState();  // as on waking, without AwakeExtended
  void Reset();            // reloads the time of the current state
  float GetActualStateTime() const { return actualStateTime; }

  virtual void SetInitialStateExtended() {}
  virtual bool GetRed() { return state == cState::red; }
  virtual void AwakeExtended() {}
  virtual void DoOnGreen() {}
  virtual void DoOnRed() {}
  virtual void UpdateExtended() {}

  // The look the visible lights share: the time left truncated to whole seconds and
  // "s" ("12s" at 12.7 s), and a tint of the light's own renderer with alpha 0.9.
  std::string CountdownText() const;
  void ShowCountdown(engine::TextMesh* text) const;
  static void Tint(engine::Renderer* renderer, const engine::Color& colour);
  // The light's own renderer and the 3D text of its child "TimeText".
  void TakeLookParts(engine::Handle<engine::Renderer>& renderer, engine::Handle<engine::TextMesh>& timeText);
  static inline const engine::Color kGreen{0, 1, 0, 1};
  static inline const engine::Color kRed{1, 0, 0, 1};

 private:
  void LoadInitialState();
};

}  // namespace QVX::Generic
