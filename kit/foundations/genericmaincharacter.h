#pragma once
// Base of everything the player or an AI can control: the hero, and the bodies that
// vehicles add while driven. The player's one is published each frame.
#include "platform/core/core.h"

namespace QVX::Generic {

class GenericMainCharacter : public engine::Behaviour {
 public:
  enum class cControllableType { human = 0, land = 1, air = 2, sea = 3 };
  enum class cAIType { noAI = 0, enemy = 1, partner = 2 };

  // The last character without AI to run its frame.
  static engine::Handle<GenericMainCharacter> GenericSingleton;

  cControllableType controllableType = cControllableType::human;
  cAIType AIType = cAIType::noAI;
  bool AIEnabled() const { return AIType == cAIType::enemy || AIType == cAIType::partner; }

  void Update() final;

  virtual bool GetHaveRecenltyShooteed() { return false; }
  virtual void UpdateExtended() {}
  // The character's torch; nothing for those without one.
  virtual void SetSpotLightState(bool /*on*/) {}
};

}  // namespace QVX::Generic
