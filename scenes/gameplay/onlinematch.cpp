/*
 * Adds the networked side of a match to the combat scene. BuildOnlineMatch connects the match
 * handler to the HUD's waiting texts and gives the handler, the HUD control and the room manager a
 * network view each, with a fixed number. The template builders start from the solo player and the
 * ordinary soldier, then add a view, a synced transform and the common player script; the views on
 * those bodies get no number here.
 */
#include "scenes/gameplay/onlinematch.h"

#include "combat/aiproperties.h"
#include "combat/checkmapobject.h"
#include "multiplayer/blockcontroller.h"
#include "multiplayer/commonplayerscript.h"
#include "multiplayer/roommanager.h"
#include "platform/animation/animatorcontroller.h"
#include "platform/navigation/navmeshagent.h"
#include "platform/rooms/networktransform.h"
#include "platform/rooms/networkview.h"
#include "platform/soldiers/hitbox.h"
#include "platform/ui/textmesh.h"
#include "scenes/gameplay/playertemplate.h"
#include "scenes/gameplay/soldiertemplates.h"

using namespace engine;

namespace scenes {

void BuildOnlineMatch(const Hud& hud, M_IngameHandler& handler) {
  auto* view = handler.GetGameObject().AddComponent<NetworkView>();
  // Clients that build the same scene object locally have to agree on its view number, so it is a
  // constant. The three constants used in this function must differ from one another.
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

  // Expects a HUD whose control is already set, since the view is added to that control's object.
  auto* hudView = hud.control->GetGameObject().AddComponent<NetworkView>();
  hudView->ViewID = kHudView;
  hud.control->PV = hudView;

  GameObject* rooms = GameObject::Create("RoomManager");
  rooms->AddComponent<NetworkView>()->ViewID = kRoomManagerView;
  rooms->AddComponent<RoomManager>();
}

namespace {

// The third-person body's animations as every client in the room sees them.
std::shared_ptr<AnimatorController> BodyController() {
  // Each call makes a new controller. Idle is the hub: Run and Crouch are entered from it and lead
  // back to it, so a running body has to drop Run and pass through Idle before it can crouch.
  auto c = std::make_shared<AnimatorController>();
  c->AddBool("Run");
  c->AddBool("Idle");
  c->AddBool("deadanim");
  for (const char* t : {"gunshoot", "gunreload", "CrouchDown", "CrouchUp", "normaljump"}) c->AddTrigger(t);
  c->AddState("Idle", 1.0f, 1.0f, true);
  c->AddState("Run", 0.7f, 1.0f, true);
  c->AddState("Crouch", 1.0f, 1.0f, true);
  c->AddState("Dead", 1.2f);
  c->AddTransition("Idle", "Run", {.conditions = {AnimatorCondition::If("Run")}, .duration = 0.1f});
  c->AddTransition("Run", "Idle", {.conditions = {AnimatorCondition::IfNot("Run")}, .duration = 0.1f});
  c->AddTransition("Idle", "Crouch", {.conditions = {AnimatorCondition::If("CrouchDown")}, .duration = 0.15f});
  c->AddTransition("Crouch", "Idle", {.conditions = {AnimatorCondition::If("CrouchUp")}, .duration = 0.15f});
  // The deadanim flag is a bool and stays set, so without the ban on self transitions Dead would
  // keep restarting. No transition leads from Dead back to Idle.
  c->AddAnyStateTransition("Dead", {.conditions = {AnimatorCondition::If("deadanim")}, .canTransitionToSelf = false});
  // State and trigger share one name. An action can cut into another state, plays to its end and
  // returns to Idle; if Run is still set, the body then goes on from Idle to Run.
  for (const char* action : {"gunshoot", "gunreload", "normaljump"}) {
    c->AddState(action, 0.3f);
    c->AddAnyStateTransition(action, {.conditions = {AnimatorCondition::If(action)}, .canTransitionToSelf = false});
    c->AddTransition(action, "Idle", {.hasExitTime = true, .exitTime = 1.0f});
  }
  return c;
}

TextMesh* NameTag(GameObject& root, float height) {
  GameObject* tag = GameObject::Create("Nametag", &root.GetTransform());
  tag->GetTransform().SetLocalPosition({0, height, 0});
  return tag->AddComponent<TextMesh>();
}

// The solo build runs first so that the playercontroller lookups below can find its work. One view
// is shared by the controller, the common player script and the block controller, so they all
// speak for the same networked body.
void BuildPlayerBody(GameObject& root) {
  BuildSoloPlayer(root);
  auto* view = root.AddComponent<NetworkView>();
  root.AddComponent<NetworkTransform>();  // the other clients' copies go where it goes
  if (auto* player = root.GetComponent<playercontroller>()) player->_photonview = view;
  auto* names = root.AddComponent<CommonPlayerScript>();
  names->PV = view;
  names->nametxt = NameTag(root, 1.4f);
  auto* blocks = root.AddComponent<BlockController>();
  blocks->PV = view;
  // Each character's body carries the animations; the first is the one shown until dressed.
  if (playercontroller* player = root.GetComponent<playercontroller>()) {
    for (const Handle<GameObject>& model : player->Player_Model)
      if (GameObject* m = model.Get()) m->AddComponent<Animator>()->SetController(BodyController());
    // Comes after the loop because the Animator looked up here is one the loop has just added.
    if (GameObject* first = player->TPS_Char.Get()) blocks->MAnimator = first->GetComponent<Animator>();
  }
}

void BuildBot(GameObject& root) {
  BuildSoldierOfKind(root, 0);
  auto* view = root.AddComponent<NetworkView>();
  root.AddComponent<NetworkTransform>();  // moved by the master's AI, followed elsewhere
  // The true argument takes in inactive children too, so hit boxes that are switched on later
  // already carry the bot layer. Only the objects with a hit box are moved to it.
  for (soldiers::HitBox* box : root.GetComponentsInChildren<soldiers::HitBox>(true))
    box->GetGameObject().SetLayer(kBotBodyLayer);
  auto* bot = root.AddComponent<CommonPlayerScript>();
  bot->PV = view;
  bot->IsAi = true;
  auto* ai = root.GetComponent<AIproperties>();
  CheckMapobject* map = root.GetComponent<CheckMapobject>();
  GameObject* tagObject = map ? map->Nametext.Get() : nullptr;
  // A soldier that brings its own name object gets the text put there; otherwise a new tag is made
  // 2.2 above the root, higher than the player's 1.4.
  bot->nametxt = tagObject ? tagObject->AddComponent<TextMesh>() : NameTag(root, 2.2f);
  // These lookups search the root alone, not its children, so they depend on BuildSoldierOfKind
  // having put the parts there.
  bot->CoverFinderObj = root.GetComponent<soldiers::CoverFinder>();
  bot->RotateGunObj = root.GetComponent<soldiers::RotateToAimGunScript>();
  bot->TargetScript_Obj = root.GetComponent<soldiers::TargetScript>();
  bot->GunScript_Obj = root.GetComponent<soldiers::GunScript>();
  bot->NavMeshAgent_Obj = root.GetComponent<NavMeshAgent>();
  bot->AnimationScript_Obj = root.GetComponent<soldiers::AnimationScript>();
  bot->AIproperties_Obj = ai;
}

}  // namespace

// Has to run before either name is first spawned. Both builders work on the root object they are
// handed.
void RegisterOnlineBodyTemplate() {
  Templates::Register(M_IngameHandler::kOnlineBodyTemplate, BuildPlayerBody);
  Templates::Register(M_IngameHandler::kBotTemplate, BuildBot);
}

}  // namespace scenes
