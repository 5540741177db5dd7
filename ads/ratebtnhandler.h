#pragma once
// A plain button that opens the rate prompt; it stops taking taps once the player has rated.
#include "ads/hubbuttonhandler.h"

class RateBtnHandler : public HubButtonHandler {
 public:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  void Click() override;

 private:
  int listener_ = 0;
};
