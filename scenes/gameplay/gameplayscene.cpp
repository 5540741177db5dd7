#include "scenes/gameplay/gameplayscene.h"

#include <string>

#include "combat/levelshandler.h"
#include "multiplayer/m_ingamehandler.h"
#include "platform/ui/spritesizes.h"
#include "scenes/gameplay/airdropstandin.h"
#include "scenes/gameplay/combatmap.h"
#include "scenes/gameplay/hud.h"
#include "scenes/gameplay/leveltables.h"
#include "scenes/gameplay/playertemplate.h"

using namespace engine;

namespace scenes {

namespace {

const Vector2 kBloodSize{1280, 720};

GameObject* BuildLevelStarts(GameObject& chopper) {
  GameObject* root = GameObject::Create("Levelshandler");
  auto* levels = root->AddComponent<Levelshandler>();
  levels->Chopperobj = &chopper;
  const LevelTables& tables = AuthoredLevelTables();
  for (size_t i = 0; i < tables.startPoints.size(); ++i) {
    GameObject* point = GameObject::Create("Startpoint_" + std::to_string(i + 1), &root->GetTransform());
    point->GetTransform().SetPosition(tables.startPoints[i]);
    levels->Alllevels.emplace_back(point);
  }
  return root;
}

}  // namespace

void RegisterGameplayTemplates() {
  RegisterSoloPlayerTemplate();
  for (const char* sprite : {"Blood_1", "Blood_2", "Blood_3"}) SpriteSizes::Register(sprite, kBloodSize);
}

void BuildGameplayScene() {
  GameObject* map = BuildCombatMap();
  GameObject* waitingArea = GameObject::Create("MainEnvironment");
  waitingArea->SetActive(false);

  GameObject* chopper = GameObject::Create("Chopper");
  chopper->AddComponent<AirdropStandIn>();
  chopper->SetActive(false);
  BuildLevelStarts(*chopper);

  Hud hud = BuildHud();
  hud.control->GraphicsMap = map;
  hud.control->MainEnvironment = waitingArea;
  hud.control->ChoperObj = chopper;

  GameObject* handlerObject = GameObject::Create("M_IngameHandler");
  auto* handler = handlerObject->AddComponent<M_IngameHandler>();
  handler->Instan_PlayerObj = {kSoloPlayerTemplate};
  handler->M_joyStick = hud.sticks;
  handler->ChopperObject = chopper;
}

}  // namespace scenes
