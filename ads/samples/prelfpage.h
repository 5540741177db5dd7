/*
 * Opened by the in-game page's fail button, ahead of the level-failed popup.
 */
#pragma once
// The sample resume offer after a crash.
#include "platform/core/core.h"
#include "platform/ui/text.h"

class PreLFPage : public engine::Behaviour {
 public:
  static inline engine::Handle<PreLFPage> instance;
  // PopUp is the part that moves; the page's own object is what gets switched on and off.
  engine::Handle<engine::GameObject> PopUp, CloseBtn, WatchToContinueBtn, ContinueBtn;
  engine::Handle<engine::Text> Desc;

  void Awake() override;
  void Open();
  void WatchToContinueClick();
  void ContinueClick();
  void CloseClick();
};
