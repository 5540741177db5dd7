#include "multiplayer/m_ingamehandler.h"

#include <string>

#include "combat/scenenames.h"
#include "combat/uicontrol.h"
#include "menus/menupage.h"

using namespace engine;

void M_IngameHandler::Start() {
  mee = this;
  if (Menupage::IsMultiplayer) {
    // The online match is not built yet: there is no rooms connection to set it up with.
    ReturnHome("the online flag is set and there is no rooms connection");
    return;
  }

  Debug::Log("------- Solo level: creating the player");
  GameObject* player = Instan_PlayerObj.IsSet() ? Templates::Instantiate(Instan_PlayerObj.name) : nullptr;
  MyPlayer_Ref = player ? player->GetComponent<playercontroller>() : nullptr;
  if (!MyPlayer_Ref) {
    ReturnHome("the solo player template has no playercontroller");
    return;
  }
  if (GameObject* chopper = ChopperObject.Get()) chopper->SetActive(true);
}

void M_IngameHandler::ReturnHome(const std::string& why) {
  Debug::LogError("------- No player and no online match (" + why + "): back to " + SceneNames::MENU);
  if (UIcontrol* hud = UIcontrol::Obj.Get()) hud->Gotohomenow();
  else SceneManager::LoadSceneAsync(SceneNames::MENU);
}
