#pragma once
// The "Menu" scene on a fresh engine, with the class-wide menu state back to a launch's,
// and the combat scene as an empty stand-in for the loading bar to load.
#include <string>

#include "combat/uicontrol.h"
#include "menus/allpages.h"
#include "menus/characterselection.h"
#include "menus/menupage.h"
#include "menus/missionselectionpage.h"
#include "menus/modeselectionpage.h"
#include "menus/purchasegrenades.h"
#include "menus/settingspage.h"
#include "menus/upgradepage.h"
#include "menus/zoneselectionpage.h"
#include "platform/audio/audiosystem.h"
#include "platform/services/device.h"
#include "platform/ui/button.h"
#include "platform/ui/uidriver.h"
#include "scenes/menu/menuautopilot.h"
#include "scenes/menu/menuscene.h"
#include "tests/gamesupport/gamefixture.h"

namespace gametest {

class MenuFixture : public GameFixture {
 public:
  static constexpr int kMenuIndex = 0;
  static constexpr int kGamePlayIndex = 1;

  static void ResetMenuState() {
    Menupage::IsMultiplayer = false;
    Menupage::IsSolomode = true;
    Upgradepage::Gunindexvalue = 0;
    Upgradepage::Lastownedgun = 0;
    Characterselection::Charindexvalue = 0;
    Characterselection::Lastownedchar = 0;
    Settingspage::IsMute = false;
    UIcontrol::Levelselected = 1;
    scenes::SetAutopilotLevel(0);
  }

 protected:
  MenuFixture() {
    ResetMenuState();
    engine::SceneManager::Register(kMenuIndex, "Menu", scenes::BuildMenuScene);
    engine::SceneManager::Register(kGamePlayIndex, "2-GamePlay", [] { engine::GameObject::Create("Arena"); });
  }

  // Loads "Menu", runs its first frame and lets its buttons pop in.
  void OpenMenu() {
    engine::SceneManager::LoadScene(kMenuIndex);
    Step(2);
    StepSeconds(1.0);
  }

  static bool Showing(const engine::Component* page) { return page && page->GetGameObject().ActiveSelf(); }
  static bool Showing(const engine::Handle<engine::GameObject>& o) { return o && o->ActiveSelf(); }
  int Clicks() { return engine_.Service<engine::AudioSystem>().PlayedCount("ButtonClick"); }
  static std::string TextOf(const engine::Handle<engine::Text>& t) { return t ? t->GetText() : std::string("<none>"); }
  // Every page off, as if none had been opened yet.
 public:
  static void HideAllPages() {
    for (engine::Component* page : std::initializer_list<engine::Component*>{
             Menupage::Obj.Get(), Modeselectionpage::Obj.Get(), Characterselection::mee.Get(), Upgradepage::Obj.Get(),
             Missionselectionpage::Obj.Get(), Zoneselectionpage::Obj.Get(), Settingspage::Obj.Get()})
      if (page) page->GetGameObject().SetActive(false);
  }
};

}  // namespace gametest
