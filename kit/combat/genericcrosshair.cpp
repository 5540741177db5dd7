/*
 * Looks for an enemy under the screen centre and shows the result through the colour and size of
 * the aim mark. Update does nothing without a hero and a camera; otherwise it refreshes
 * enemyDetected at intervals through LookForEnemy and uses the stored answer in the frames
 * between.
 */
#include "kit/combat/genericcrosshair.h"

#include "kit/combat/maincharacter.h"
#include "kit/foundations/genericenemybase.h"
#include "kit/foundations/genericsceneconfiguration.h"
#include "kit/foundations/wearethemaincamera.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "platform/ui/screen.h"

namespace QVX::Armory {

// Uses the camera and hero unchecked, so the caller must have made sure that both exist, as Update
// does.
void GenericCrosshair::LookForEnemy() {
  enemyDetected = false;
  engine::Camera* camera = QVX::Basics::WeAreTheMainCamera::RealCamera();
  MainCharacter* hero = MainCharacter::Singleton.Get();
  const engine::Vector3 centre{engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.5f, 0.0f};
  const engine::Ray ray = camera->ScreenPointToRay(centre);
  const engine::Collider* own = hero->CharacterRigidBodyCollider();
  // Goes through every hit, not just the nearest, so an enemy behind a wall is detected too.
  for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(ray.origin, ray.direction)) {
    engine::Collider* collider = hit.collider.Get();
    if (!collider || collider == own) continue;
    // The enemy component is searched for up the hierarchy because the ray may strike a collider
    // on a child, such as a limb.
    if (collider->GetGameObject().GetComponentInParent<QVX::Generic::GenericEnemyBase>()) enemyDetected = true;
  }
}

void GenericCrosshair::Update() {
  MainCharacter* hero = MainCharacter::Singleton.Get();
  if (!hero || !QVX::Basics::WeAreTheMainCamera::RealCamera()) return;
  counterBetweenRays -= engine::Time::DeltaTime();
  if (counterBetweenRays <= 0.0f) {
    counterBetweenRays = RAY_INTERVAL;
    LookForEnemy();
  }
  // Runs every frame on the stored answer, so shooting can go on for up to half a second after the
  // enemy has left the centre.
  if (hero->automaticShootOnEnemies && enemyDetected) hero->ForceShoot();

  const auto* config = QVX::Generic::GenericSceneConfiguration::Singleton.Get();
  // A detected enemy outranks the night colour, and without a scene configuration the day colour
  // is used.
  const engine::Color color = enemyDetected                   ? enemyDetectedColor
                              : (config && config->NightScene) ? nightSceneColor
                                                               : daySceneColor;
  const float target = enemyDetected ? enemyDetectedSCale : normalScale;
  scaleMultiplier = engine::Mathf::Lerp(scaleMultiplier, target, engine::Time::GameTime());
  if (auto* image = GetGameObject().GetComponent<engine::Image>()) {
    image->SetColor(color);
    // Only x and y are scaled, always from the base scale, so the multiplier does not build up
    // from frame to frame.
    GetTransform().SetLocalScale(
        {scaleMultiplier * baseScale.x, scaleMultiplier * baseScale.y, baseScale.z});
  }
}

}  // namespace QVX::Armory
