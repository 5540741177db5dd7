#include "combat/disableit.h"

void Disableit::OnEnable() {
  // A call left over from the object's last life must not cut this one short.
  CancelInvoke("Disableobjnow");
  Invoke("Disableobjnow", Timedelay);
}

void Disableit::Disableobjnow() { GetGameObject().SetActive(false); }
