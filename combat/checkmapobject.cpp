/*
 * Start detaches the icon and colours it by team, then LateUpdate places it and turns the name tag
 * from the current positions of soldier and player. Without a player, or once DontChecknow is set,
 * both stay as they were.
 */
#include "combat/checkmapobject.h"

#include "combat/aiproperties.h"
#include "combat/playercontroller.h"
#include "platform/render/renderer.h"

using namespace engine;

void CheckMapobject::Start() {
  GameObject* icon = Iconobj.Get();
  if (icon) icon->GetTransform().SetPosition(GetTransform().Position());
  if (GameObject* effect = dead_effect.Get()) effect->SetActive(false);
  if (playercontroller* player = playercontroller::Obj.Get()) {
    _playerref = player;
    Playerobj = &player->GetGameObject();
  }
  if (!icon) return;
  icon->GetTransform().SetParent(nullptr);
  const AIproperties* soldier = GetComponent<AIproperties>();
  const bool ours = soldier && soldier->AIteamtype == AIproperties::Teamtype::Playerteam;
  if (Renderer* r = icon->GetComponent<Renderer>(); r && r->GetMaterial())
    r->GetMaterial()->SetColor(ours ? Color::Green() : Color::Red());
}

void CheckMapobject::LateUpdate() {
  const GameObject* player = Playerobj.Get();
  if (DontChecknow || !player) return;
  const Vector3 me = GetTransform().Position();
  const Vector3 at = player->GetTransform().Position();
  if (GameObject* icon = Iconobj.Get()) {
    // With the player at the origin and a soldier 100 away along x, the offset shrinks from -100
    // to -38 and the icon lands at x = 38.
    const Vector3 offset = Vec3::ClampMagnitude(at - Vector3{me.x, 0.0f, me.z}, kRing);
    icon->GetTransform().SetPosition(at - offset);
  }
  const playercontroller* ref = _playerref.Get();
  if (!ref || !ref->IsDead) {
    Vector3 toPlayer = at - me;
    toPlayer.y = 0.0f;
    // A near-zero vector gives no direction to look along, so the last usable one is kept.
    if (Vec3::SqrMagnitude(toPlayer) > 1e-6f) lastDirection_ = toPlayer;
  }
  if (GameObject* tag = Nametext.Get()) tag->GetTransform().SetRotation(Quat::LookRotation(lastDirection_));
}
