/*
 * Fires the pose trigger on enable; the log line appears even without an animator.
 */
#include "menus/animcharacter.h"

#include <string>

using namespace engine;

void AnimCharacter::OnEnable() {
  if (Animator* a = animator.Get()) a->SetTrigger("num" + std::to_string(index));
  Debug::Log("character pose " + std::to_string(index));
}
