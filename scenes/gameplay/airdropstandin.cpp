/*
 * One delayed call does the whole handover: it finds a landing point, places and activates the
 * player, swaps the flying controls for the shooting ones, sets the fog and switches its own
 * object off.
 */
#include "scenes/gameplay/airdropstandin.h"

#include "combat/levelshandler.h"
#include "combat/playercontroller.h"
#include "combat/uicontrol.h"
#include "multiplayer/m_ingamehandler.h"
#include "platform/physics/physics.h"
#include "platform/render/rendersettings.h"

using namespace engine;

namespace scenes {

// The string must match the name given in RegisterMethods.
void AirdropStandIn::Start() { Invoke("Landnow", dropSeconds); }

Vector3 AirdropStandIn::StartPoint() const {
  const Levelshandler* levels = Levelshandler::Obj.Get();
  if (!levels || levels->Alllevels.empty()) return GetTransform().Position();
  const int last = static_cast<int>(levels->Alllevels.size()) - 1;
  // Levelselected counts from 1: with 10 start points, 3 gives index 2, 0 gives 0 and 12 gives 9.
  const int index = Mathf::Clamp(UIcontrol::Levelselected - 1, 0, last);
  const GameObject* point = levels->Alllevels[static_cast<size_t>(index)].Get();
  return point ? point->GetTransform().Position() : GetTransform().Position();
}

void AirdropStandIn::Landnow() {
  playercontroller* player = playercontroller::Obj.Get();
  if (!player) {
    Debug::Log("------- Landed with no player to hand over to");
    return;
  }
  Vector3 landing = StartPoint();
  RaycastHit ground;
  // If the ray hits nothing, the start point itself stays the landing point.
  if (Physics::Raycast(landing, Vec3::Down(), ground, Physics::kMaxQueryDistance)) landing = ground.point;
  // Placed before activation, so nothing that runs on activation sees the old position.
  player->GetTransform().SetPosition(landing + Vector3{0.0f, aboveGround, 0.0f});
  player->GetGameObject().SetActive(true);

  if (const UIcontrol* hud = UIcontrol::Obj.Get()) {
    if (GameObject* fly = hud->Flycontrolset.Get()) fly->SetActive(false);
    if (GameObject* shooting = hud->Shootingcontrolset.Get()) shooting->SetActive(true);
  }
  // CombatAutopilot::Frame takes up ground play only once _Joystickinput is set.
  if (const M_IngameHandler* handler = M_IngameHandler::mee.Get(); handler && handler->M_joyStick.size() > 1)
    player->_Joystickinput = handler->M_joyStick[1];
  RenderSettings::SetFogStartDistance(150.0f);
  RenderSettings::SetFogEndDistance(250.0f);
  GetGameObject().SetActive(false);
}

}  // namespace scenes
