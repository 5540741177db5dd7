#include "scenes/game/onlinereport.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "combat/aiproperties.h"
#include "combat/scenenames.h"
#include "combat/uicontrol.h"
#include "menus/menupage.h"
#include "menus/upgradepage.h"
#include "menus/vkt_roomselection.h"
#include "multiplayer/m_ingamehandler.h"
#include "multiplayer/roommanager.h"
#include "platform/core/runstats.h"
#include "platform/rooms/roomsservice.h"

using namespace engine;

namespace scenes {

namespace {

struct Watched {
  bool sawMatchScene = false;
  bool resultShown = false;
  int mostBots = 0;
};
Watched watched;

}  // namespace

void WatchOnlineMatch() {
  RunStats::Set("mode", "online");
  const std::string scene = SceneManager::GetActiveScene().name;
  if (scene == SceneNames::MAINSCENE) watched.sawMatchScene = true;
  // The cash before the world page takes its fee.
  const Vkt_RoomSelection* worlds = Vkt_RoomSelection::mee.Get();
  if (!watched.sawMatchScene && !(worlds && worlds->GetGameObject().ActiveInHierarchy()))
    RunStats::Set("cash_before", std::to_string(Upgradepage::CheckCash()));
  watched.mostBots = std::max(watched.mostBots, AIproperties::AICount);
  RunStats::Set("bots", std::to_string(watched.mostBots));
  const UIcontrol* hud = UIcontrol::Obj.Get();
  if (hud && !hud->GetGameObject().IsDestroying() && hud->IsMatchResultShown() && !watched.resultShown) {
    // The page pays as it opens; its rank is the place.
    watched.resultShown = true;
    const Text* rank = hud->RankTxt.Get();
    const std::string text = rank ? rank->GetText() : std::string();
    const size_t hash = text.find('#');
    RunStats::Set("place", hash == std::string::npos ? std::string("0") : text.substr(hash + 1));
    RunStats::Set("kills", std::to_string(UIcontrol::Noofenemieskilled));
    RunStats::Set("headshots", std::to_string(UIcontrol::Noofheadshots));
    RunStats::Set("result", IsShown(hud->WinObject) ? "won" : "lost");
  }
  if (watched.resultShown) RunStats::Set("cash_after", std::to_string(Upgradepage::CheckCash()));
  RoomsClient& client = RoomsService::Client();
  if (const RoomState* room = client.CurrentRoom()) {
    RunStats::Set("room", room->name);
    RunStats::Set("players", std::to_string(client.PlayerCount()));
    char rate[32];
    std::snprintf(rate, sizeof rate, "%.1f", client.RoomMessagesPerSecond());
    RunStats::Set("room_msgs_per_s", rate);
  }
}

bool OnlineRunOver() {
  if (SceneManager::GetActiveScene().name != SceneNames::MENU) return false;
  if (watched.sawMatchScene) return true;
  // The service could not be reached (or failed us) from the menu: once the player is
  // told and back on the main page, the run has nothing left to play.
  const RoomsClient* client = RoomsService::FindClient();
  const Menupage* menu = Menupage::Obj.Get();
  return client && client->FailureCount() > 0 && menu && menu->GetGameObject().ActiveInHierarchy();
}

}  // namespace scenes
