#pragma once
// The mission grid: one button per solo level, the first n open, n being the stored
// count of playable levels. Pressing an open level selects it and starts the loading bar
// into the combat scene.
#include <vector>

#include "platform/animation/animator.h"
#include "platform/core/core.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/text.h"

class Missionselectionpage : public engine::Behaviour {
 public:
  static inline engine::Handle<Missionselectionpage> Obj;
  static constexpr float kDisableDelay = 1.0f;
  // Up to this many open levels the grid shows from its start.
  static constexpr int kLevelsInFirstView = 3;

  engine::Handle<engine::Animator> Setanim;
  // The lock and the open marker of level button i, in level order from level 1.
  std::vector<engine::Handle<engine::GameObject>> Totallocks;
  std::vector<engine::Handle<engine::GameObject>> Totalunlocks;
  engine::Handle<engine::Scrollbar> _scrollrectref;
  engine::Handle<engine::Text> Availablecash;
  engine::Color Colorvalue = engine::Color::White();

  static void RegisterMethods(engine::MethodTable& t) {
    t.Add("Missionselectionup", &Missionselectionpage::Missionselectionup);
    t.Add("MissionselectionDown", &Missionselectionpage::MissionselectionDown);
    t.Add("Disablenow", &Missionselectionpage::Disablenow);
    t.Add("Openpage", &Missionselectionpage::Openpage);
  }

  void Awake() override;
  void OnDestroy() override;

  void Missionselectionup();
  void Openpage();
  void MissionselectionDown();
  void Disablenow();
  void CheckAllLevels();
  // `Number` counts from 1. A locked level, or one the combat scene has no table
  // entry for, does nothing but the click.
  void Challengeclicked(int Number);
  void GotoIngame();
  void ShowUpgradepage();
  void ShowMenunow();
  void Showmodenow();
  void ShoTeamselectionnow();  // hides the grid and opens nothing

  // The stored count of playable levels, at least 1.
  static int PlayableLevels();
};
