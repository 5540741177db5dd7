/*
 * Assembles the combat scene and registers the templates it instantiates. The build runs in
 * dependency order: combat state is reset first, the map exists before its dressing, and the HUD
 * comes before the helicopter and the match, which are both built from it. The match handler is
 * filled with player template, sticks and helicopter before the online match receives it.
 */
#include "scenes/gameplay/gameplayscene.h"

#include <string>

#include "combat/combatstate.h"
#include "combat/poolmanager.h"
#include "multiplayer/m_ingamehandler.h"
#include "platform/ui/spritesizes.h"
#include "scenes/gameplay/airdrop.h"
#include "scenes/gameplay/combatmap.h"
#include "scenes/gameplay/hud.h"
#include "scenes/gameplay/mapdressing.h"
#include "scenes/gameplay/onlinematch.h"
#include "scenes/gameplay/playertemplate.h"
#include "scenes/gameplay/soldierfield.h"
#include "scenes/gameplay/soldiertemplates.h"
#include "scenes/gameplay/weaponpools.h"

using namespace engine;

namespace scenes {

namespace {

const Vector2 kBloodSize{1280, 720};

}  // namespace

void RegisterGameplayTemplates() {
  RegisterSoloPlayerTemplate();
  RegisterOnlineBodyTemplate();
  RegisterWeaponTemplates();
  RegisterMapDressingTemplates();
  RegisterSoldierTemplates();
  for (const char* sprite : {"Blood_1", "Blood_2", "Blood_3"}) SpriteSizes::Register(sprite, kBloodSize);
}

void BuildGameplayScene() {
  CombatState::ResetOnLevelLoad();
  GameObject* map = BuildCombatMap();
  BuildMapDressing(&map->GetTransform());
  BuildWeaponPools();
  // Runs after the weapon pools are built; the search includes inactive objects, and without a
  // pool manager the soldier pools are skipped.
  if (Poolmanager* pools = GameObject::FindObjectOfType<Poolmanager>(true)) AuthorSoldierPools(*pools);
  BuildSoldierField();
  GameObject* waitingArea = GameObject::Create("MainEnvironment");
  waitingArea->SetActive(false);

  Hud hud = BuildHud();
  GameObject* chopper = BuildAirdrop(hud).chopper;
  hud.control->GraphicsMap = map;
  hud.control->MainEnvironment = waitingArea;
  hud.control->ChoperObj = chopper;

  GameObject* handlerObject = GameObject::Create("M_IngameHandler");
  auto* handler = handlerObject->AddComponent<M_IngameHandler>();
  handler->Instan_PlayerObj = {kSoloPlayerTemplate};
  // Order matters: BuildHud puts the waiting area's stick at 0 and the ground stick at 1.
  handler->M_joyStick = hud.sticks;
  handler->ChopperObject = chopper;
  BuildOnlineMatch(hud, *handler);
}

}  // namespace scenes
