#pragma once
// What the skydiver and the guns ask of the level's hint overlay. The overlay itself
// lives with the authoring helpers above this library; they reach it through here.
#include "platform/core/core.h"

class TutorialHints : public engine::Behaviour {
 public:
  // Steps: 0 nothing shown yet, 1 skydive hints, 2 shooting hints, 3 a reload made.
  static constexpr int kFlyStep = 1, kShootStep = 2, kReloadedStep = 3;

  // Published only on a level that shows hints.
  static inline engine::Handle<TutorialHints> Obj;

  virtual void ShowFlycontrolset() = 0;
  virtual void Hideflycontrolset() = 0;
  virtual void Showshootcontrolset() = 0;
  // Moves the hints on from step `from` to `to`; any other step stays as it is.
  virtual void Advancestep(int from, int to) = 0;

  // A reload moves the shooting hints on.
  static void Reloaded() {
    if (TutorialHints* hints = Obj.Get()) hints->Advancestep(kShootStep, kReloadedStep);
  }
};
