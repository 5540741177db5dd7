#pragma once
// A trigger volume that bounds the play area: the player's hero is sent back to its
// base when it leaves the volume (or, with onExitMode off, when it enters it).
#include "kit/foundations/genericgameplayareadelimiter.h"

namespace QVX::Armory {

class GamePlayAreaDelimiter : public QVX::Generic::GenericGamePlayAreaDelimiter {
 public:
  bool onExitMode = true;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  void SendBack(engine::Collider& other, const char* how);
};

}  // namespace QVX::Armory
