/*
 * Restarts the switch-off countdown at each enable, so a leftover call cannot cut it short.
 */
#include "combat/destroyafter.h"

void DestroyAfter::OnEnable() {
  CancelInvoke("Setfalse");
  Invoke("Setfalse", destroyAfter);
}

void DestroyAfter::Setfalse() { GetGameObject().SetActive(false); }
