#pragma once
// The hint overlay of level 1: the skydive hints while the player rides and falls,
// the shooting hints after the landing, one dark background behind them. Online, only
// a player's first match shows hints, and only the shooting ones.
#include "combat/tutorialhints.h"

class Tutorialnew : public TutorialHints {
 public:
  static constexpr float kRepeatFlyHints = 3.0f;

  engine::Handle<engine::GameObject> Flycontrolset, Shootcontrolset, Bgobj;
  int Step = 0;

  static void RegisterMethods(engine::MethodTable& t) {
    t.Add("ShowFlycontrolset", &Tutorialnew::ShowFlycontrolset);
  }

  void Awake() override;
  void Start() override;
  void OnDisable() override;

  void ShowFlycontrolset() override;
  void Hideflycontrolset() override;
  void Showshootcontrolset() override;
  void Hideshootcontrolset();
  void Advancestep(int from, int to) override;
};
