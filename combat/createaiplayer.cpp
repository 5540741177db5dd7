#include "combat/createaiplayer.h"

#include <cstdio>
#include <string>

#include "combat/aiproperties.h"
#include "combat/leveltable.h"
#include "combat/uicontrol.h"
#include "menus/menupage.h"
#include "platform/soldiers/healthscript.h"

using namespace engine;

bool CreateAIplayer::Createplayernow(const std::string& aa) {
  const Vector3 at = GetTransform().Position();
  // Online, a paratrooper becomes one of the match's bots; that comes with the match.
  if (Menupage::IsMultiplayer) return true;
  const std::string name = "Character" + std::to_string(AIplayerIndexvalue);
  GameObject* soldier = Templates::Instantiate(name, at, GetTransform().Rotation());
  if (!soldier) return false;
  obj = soldier;
  Debug::Log(soldier->Name() + "   ---created ai---------" + Vec3::ToString(at));
  soldier->SetName(soldier->Name() + "  @" + aa);

  AIproperties* ai = soldier->GetComponent<AIproperties>();
  if (!ai) return true;
  if (_Currentplayerteamtype == PlayerTeam::AIplayerTeam1) ai->AIteamtype = AIproperties::Teamtype::AIteam1;
  if (_Currentplayerteamtype == PlayerTeam::AIplayerTeam2) ai->AIteamtype = AIproperties::Teamtype::AIteam2;
  ai->SetTeamsNow();
  if (const UIcontrol* hud = UIcontrol::Obj.Get())
    Healthvalue = LevelTable::Entry(hud->LevelHealthvalues, UIcontrol::Levelselected - 1, "LevelHealthvalues");
  if (soldiers::HealthScript* health = ai->_Healthscriptref.Get()) health->health = static_cast<float>(Healthvalue);
  return true;
}
