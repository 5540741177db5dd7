/*
 * Hurts the character that owns the entering collider, found from the collider's transform, and
 * sets the visibility of its own renderer once at Start.
 */
#include "kit/combat/props/enemykillerelement.h"

#include "kit/combat/basicfunctions.h"
#include "kit/combat/maincharacter.h"
#include "platform/physics/collider.h"
#include "platform/render/renderer.h"

namespace QVX::Armory {

void EnemyKillerElement::Start() {
  if (auto* renderer = GetComponent<engine::Renderer>()) renderer->SetEnabled(show);
}

void EnemyKillerElement::OnTriggerEnter(engine::Collider& other) {
  MainCharacter* character = BasicFunctions::GetParentMainCharacter(&other.GetTransform());
  if (!character) return;
  // The flag concerns only characters with an AI type; one with noAI is hurt either way.
  if (character->AIType != MainCharacter::cAIType::noAI && !allowAIKilling) return;
  character->ReceiveAttack(damageWhenAttack * BasicFunctions::GetDifficultyMultiplier(),
                           "EnemyKillerElement " + GetGameObject().Name());
}

}  // namespace QVX::Armory
