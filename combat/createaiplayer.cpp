/*
 * Puts a soldier where the paratrooper is. Offline it instantiates the template chosen by
 * AIplayerIndexvalue and gives it the team set by the helicopter and the level's health. Online it
 * creates nothing and moves a bot of the match to the spot. Either way false means that there was
 * no soldier to place, while a soldier without AIproperties still counts as placed.
 */
#include "combat/createaiplayer.h"

#include <cstdio>
#include <string>

#include "combat/aiproperties.h"
#include "combat/leveltable.h"
#include "combat/matchlink.h"
#include "combat/uicontrol.h"
#include "menus/menupage.h"
#include "platform/navigation/navmeshagent.h"
#include "platform/soldiers/healthscript.h"

using namespace engine;

bool CreateAIplayer::Createplayernow(const std::string& aa) {
  const Vector3 at = GetTransform().Position();
  if (Menupage::IsMultiplayer) return PlaceBot(at);
  const std::string name = "Character" + std::to_string(AIplayerIndexvalue);
  GameObject* soldier = Templates::Instantiate(name, at, GetTransform().Rotation());
  if (!soldier) return false;
  obj = soldier;
  Debug::Log(soldier->Name() + "   ---created ai---------" + Vec3::ToString(at));
  soldier->SetName(soldier->Name() + "  @" + aa);

  AIproperties* ai = soldier->GetComponent<AIproperties>();
  if (!ai) return true;
  // Any other team value leaves the template's own team in force.
  if (_Currentplayerteamtype == PlayerTeam::AIplayerTeam1) ai->AIteamtype = AIproperties::Teamtype::AIteam1;
  if (_Currentplayerteamtype == PlayerTeam::AIplayerTeam2) ai->AIteamtype = AIproperties::Teamtype::AIteam2;
  ai->SetTeamsNow();
  if (const UIcontrol* hud = UIcontrol::Obj.Get())
    Healthvalue = LevelTable::Entry(hud->LevelHealthvalues, UIcontrol::Levelselected - 1, "LevelHealthvalues");
  if (soldiers::HealthScript* health = ai->_Healthscriptref.Get()) health->health = static_cast<float>(Healthvalue);
  return true;
}

bool CreateAIplayer::PlaceBot(const Vector3& at) {
  MatchLink* match = MatchLink::Current();
  GameObject* bot = match ? match->BotAt(MultiPlayerAI_inex) : nullptr;
  if (!bot) return false;  // the bot left the room, or more paratroopers than bots
  obj = bot;
  NavMeshAgent* agent = bot->GetComponent<NavMeshAgent>();
  // Remembered so that Agentbacknow does not switch on an agent that was already off.
  agentWasOn_ = agent && agent->Enabled();
  // An enabled agent drives the transform itself and could pull the bot away from the position set
  // below.
  if (agent) agent->SetEnabled(false);
  AIproperties* ai = bot->GetComponent<AIproperties>();
  if (ai) {
    ai->M_TeamNum = MultiPlayerAI_inex;
    ai->HasLanded = true;
    ai->LandedAt = at;
  }
  bot->GetTransform().SetPosition(at);
  Debug::Log("Mobj " + bot->Name());
  Invoke("Agentbacknow", kAgentBackAfter);
  if (!ai) return true;
  // Online bots all join this team, whatever team the helicopter assigned.
  ai->AIteamtype = AIproperties::Teamtype::AIteam1;
  ai->SetTeamsNow();
  Healthvalue = kOnlineHealth;
  if (soldiers::HealthScript* health = ai->_Healthscriptref.Get()) health->health = static_cast<float>(Healthvalue);
  return true;
}

void CreateAIplayer::Agentbacknow() {
  // The bot may have gone during the delay, so the handle is resolved again here.
  GameObject* bot = obj.Get();
  NavMeshAgent* agent = bot ? bot->GetComponent<NavMeshAgent>() : nullptr;
  if (!agent) return;
  Debug::Log("aaMobj " + bot->Name());
  if (agentWasOn_) agent->SetEnabled(true);
}
