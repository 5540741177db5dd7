#pragma once
// The soldier a paratrooper becomes where it lands: in solo play a new soldier from the
// templates ("Character" and its number), given the paratrooper's team and the level's
// soldier health.
#include <string>

#include "platform/core/core.h"

class CreateAIplayer : public engine::Behaviour {
 public:
  enum class PlayerTeam { PlayerTeam = 0, AIplayerTeam1 = 1, AIplayerTeam2 = 2 };
  enum class AItype { Followplayer = 0, Tacticalplayer = 1 };

  int MultiPlayerAI_inex = 0;  // its place in the helicopter's list
  int AIplayerIndexvalue = 1;  // the soldier template's number
  int Healthvalue = 100;
  PlayerTeam _Currentplayerteamtype = PlayerTeam::AIplayerTeam1;
  AItype Currentplayertype = AItype::Followplayer;
  engine::Handle<engine::GameObject> Patrolingnode;
  engine::Handle<engine::GameObject> obj;  // the soldier made at landing

  // False when no soldier could be made in the paratrooper's place.
  bool Createplayernow(const std::string& aa);
};
