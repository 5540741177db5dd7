/*
 * Sizes the hole in Awake, ahead of the sound and timed destruction in Start; with usesBulletHole
 * off, only the sizing is skipped.
 */
#include "combat/rig/impactscript.h"

#include "combat/rig/randomclip.h"

using namespace engine;

namespace rig {

void ImpactScript::Awake() {
  if (!usesBulletHole) return;
  if (GameObject* hole = bulletHoleSprite.Get())
    hole->GetTransform().SetLocalScale(Vec3::One() * Random::Range(bulletHoleMinSize, bulletHoleMaxSize));
}

void ImpactScript::Start() {
  PlayRandomClip(audioSource.Get(), impactSounds);
  engine::Destroy(&GetGameObject(), despawnTimer);
}

}  // namespace rig
