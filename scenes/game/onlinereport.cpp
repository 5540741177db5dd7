#include "scenes/game/onlinereport.h"

#include <cstdio>
#include <string>

#include "combat/scenenames.h"
#include "multiplayer/m_ingamehandler.h"
#include "platform/core/runstats.h"
#include "platform/rooms/roomsservice.h"

using namespace engine;

namespace scenes {

namespace {

constexpr double kDropWatch = 5.0;  // game seconds of the drop before the run ends

struct Watched {
  bool sawMatchScene = false;
  double dropSince = -1.0;
};
Watched watched;

}  // namespace

void WatchOnlineMatch() {
  RunStats::Set("mode", "online");
  const std::string scene = SceneManager::GetActiveScene().name;
  if (scene == SceneNames::MAINSCENE) watched.sawMatchScene = true;
  RoomsClient& client = RoomsService::Client();
  if (const RoomState* room = client.CurrentRoom()) {
    RunStats::Set("room", room->name);
    RunStats::Set("players", std::to_string(client.PlayerCount()));
    char rate[32];
    std::snprintf(rate, sizeof rate, "%.1f", client.RoomMessagesPerSecond());
    RunStats::Set("room_msgs_per_s", rate);
  }
  if (M_IngameHandler::GameStarted && watched.dropSince < 0.0) watched.dropSince = Time::GameTime();
}

bool OnlineRunOver() {
  if (watched.dropSince >= 0.0 && Time::GameTime() - watched.dropSince >= kDropWatch) return true;
  return watched.sawMatchScene && SceneManager::GetActiveScene().name == SceneNames::MENU;
}

}  // namespace scenes
