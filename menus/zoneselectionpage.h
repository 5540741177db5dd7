#pragma once
// A level-selection page by zones that nothing in the menu opens; its buttons lead back
// to the gun shop or the main menu.
#include <vector>

#include "platform/animation/animator.h"
#include "platform/core/core.h"
#include "platform/ui/text.h"

class Zoneselectionpage : public engine::Behaviour {
 public:
  static inline engine::Handle<Zoneselectionpage> Obj;
  static constexpr float kDisableDelay = 1.0f;
  static constexpr float kToModeDelay = 0.5f;

  engine::Handle<engine::Animator> Setanim;
  engine::Handle<engine::Text> Availablecash;
  std::vector<int> Zonepricevalues{0, 100, 200};  // nothing reads them

  static void RegisterMethods(engine::MethodTable& t) {
    t.Add("Zoneselectionup", &Zoneselectionpage::Zoneselectionup);
    t.Add("ZoneselectionDown", &Zoneselectionpage::ZoneselectionDown);
    t.Add("Disablenow", &Zoneselectionpage::Disablenow);
  }

  void Awake() override;
  void OnDestroy() override;

  void Zoneselectionup();
  void ZoneselectionDown();
  void Disablenow();
  void Zoneclicked(int zone);  // the click only
  void ShowUpgradepage();
  void ShowMenunow();
  void Showmodenow();          // goes to the main menu
  void ShoTeamselectionnow();  // hides the page and opens nothing
};
