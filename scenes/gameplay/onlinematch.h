#pragma once
// The combat scene's parts of an online match: the network views of the match handler
// and the room keeper, the waiting area's texts, the countdown, the fade, the remote
// gun-fire effect, and the templates of the networked bodies: the player's
// "Mplayer_ragdol" and the bot "New_multiplayerAi".
#include "multiplayer/m_ingamehandler.h"
#include "scenes/gameplay/hud.h"

namespace scenes {

// Scene views carry authored ids below 1000, the same on every client.
inline constexpr int kMatchHandlerView = 1;
inline constexpr int kRoomManagerView = 2;
inline constexpr int kHudView = 3;

void BuildOnlineMatch(const Hud& hud, M_IngameHandler& handler);
void RegisterOnlineBodyTemplate();

inline constexpr int kBotBodyLayer = 21;  // the bots' hit boxes: bullets show the bot-hit effect

}  // namespace scenes
