/*
 * Sends the hero back to its base when it crosses the edge of a trigger volume, with onExitMode
 * choosing which of the two crossings counts.
 */
#include "kit/combat/gameplayareadelimiter.h"

#include "kit/combat/maincharacter.h"
#include "platform/physics/collider.h"

namespace QVX::Armory {

void GamePlayAreaDelimiter::OnTriggerEnter(engine::Collider& other) {
  if (!onExitMode) SendBack(other, "entering");
}

void GamePlayAreaDelimiter::OnTriggerExit(engine::Collider& other) {
  if (onExitMode) SendBack(other, "leaving");
}

void GamePlayAreaDelimiter::SendBack(engine::Collider& other, const char* how) {
  MainCharacter* hero = MainCharacter::Singleton.Get();
  // Compares game objects, so bullets, enemies and other characters cross freely.
  if (!hero || &other.GetGameObject() != &hero->GetGameObject()) return;
  hero->ReposionatePlayerToBase("GamePlayAreaDelimiter " + GetGameObject().Name() + " " + how);
}

}  // namespace QVX::Armory
