#pragma once
// The sample level: its two result buttons come on after 3 s.
#include "platform/core/core.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

class InGameSample : public engine::Behaviour {
 public:
  static inline int CurrentLvl = 1;

  engine::Handle<engine::Text> LvlNo;
  engine::Handle<engine::Button> LCBtn, LFBtn;

  static void RegisterMethods(engine::MethodTable& t) { t.Add("EnableBtns", &InGameSample::EnableBtns); }

  void Awake() override;
  void Start() override;
  void EnableBtns();
  void LevelCompleteClick();
  void LevelFailClick();
};
