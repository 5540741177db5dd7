#include "multiplayer/m_ingamehandler.h"

#include "menus/menupage.h"

using namespace engine;

void M_IngameHandler::Start() {
  mee = this;
  if (Menupage::IsMultiplayer) return;  // the online road starts with the match

  Debug::Log("------- Solo level: creating the player");
  GameObject* player = Instan_PlayerObj.IsSet() ? Templates::Instantiate(Instan_PlayerObj.name) : nullptr;
  MyPlayer_Ref = player ? player->GetComponent<playercontroller>() : nullptr;
  if (!MyPlayer_Ref) Debug::LogError("------- The solo player template has no playercontroller");
  if (GameObject* chopper = ChopperObject.Get()) chopper->SetActive(true);
}
