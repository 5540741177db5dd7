#pragma once
// The soldier a paratrooper becomes where it lands: in solo play a new soldier from the
// templates ("Character" and its number), online the match's bot of the paratrooper's
// number, given the paratrooper's team and the soldier health.
#include <string>

#include "platform/core/core.h"

class CreateAIplayer : public engine::Behaviour {
 public:
  enum class PlayerTeam { PlayerTeam = 0, AIplayerTeam1 = 1, AIplayerTeam2 = 2 };
  enum class AItype { Followplayer = 0, Tacticalplayer = 1 };

  static constexpr int kOnlineHealth = 150;
  static constexpr float kAgentBackAfter = 0.2f;

  int MultiPlayerAI_inex = 0;  // its place in the helicopter's list; online its bot's
  int AIplayerIndexvalue = 1;  // the soldier template's number
  int Healthvalue = 100;
  PlayerTeam _Currentplayerteamtype = PlayerTeam::AIplayerTeam1;
  AItype Currentplayertype = AItype::Followplayer;
  engine::Handle<engine::GameObject> Patrolingnode;
  engine::Handle<engine::GameObject> obj;  // the soldier made at landing

  static void RegisterMethods(engine::MethodTable& t) { t.Add("Agentbacknow", &CreateAIplayer::Agentbacknow); }

  // False when no soldier could be made (or, online, found) in the paratrooper's place.
  bool Createplayernow(const std::string& aa);
  // The bot's agent as it was before the move: on where its AI runs, off on the copies.
  void Agentbacknow();

 private:
  bool PlaceBot(const engine::Vector3& at);
  bool agentWasOn_ = false;
};
