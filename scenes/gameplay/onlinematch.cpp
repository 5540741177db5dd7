#include "scenes/gameplay/onlinematch.h"

#include "multiplayer/roommanager.h"
#include "platform/rooms/networktransform.h"
#include "platform/rooms/networkview.h"
#include "scenes/gameplay/playertemplate.h"

using namespace engine;

namespace scenes {

void BuildOnlineMatch(const Hud& hud, M_IngameHandler& handler) {
  auto* view = handler.GetGameObject().AddComponent<NetworkView>();
  view->ViewID = kMatchHandlerView;
  handler._photonview = view;
  handler.PlayersConnectedTxt = hud.waiting.playersConnected;
  handler.AllplayersCountTxt = hud.waiting.playersAlive;
  handler.MyLeftTimeTxt = hud.waiting.timeLeft;
  handler.CountdownObj = hud.waiting.countdown;
  handler.FadeObj = hud.waiting.fade;
  GameObject* fire = GameObject::Create("GunFire");
  fire->SetActive(false);
  handler.GunFire = fire;

  auto* hudView = hud.control->GetGameObject().AddComponent<NetworkView>();
  hudView->ViewID = kHudView;
  hud.control->PV = hudView;

  GameObject* rooms = GameObject::Create("RoomManager");
  rooms->AddComponent<NetworkView>()->ViewID = kRoomManagerView;
  rooms->AddComponent<RoomManager>();
}

void RegisterOnlineBodyTemplate() {
  Templates::Register(M_IngameHandler::kOnlineBodyTemplate, [](GameObject& root) {
    BuildSoloPlayer(root);
    auto* view = root.AddComponent<NetworkView>();
    if (auto* player = root.GetComponent<playercontroller>()) player->_photonview = view;
    root.AddComponent<NetworkTransform>();
  });
}

}  // namespace scenes
