/*
 * Each call shows one object and schedules the next, until count passes the list's end.
 */
#include "combat/authoring/enablethemeobjects.h"

using namespace engine;

void Enablethemeobjects::Enablenow() {
  if (count < 0 || count >= static_cast<int>(Allthemeobjs.size())) {
    CancelInvoke("Enablenow");
    return;
  }
  SetShown(Allthemeobjs[static_cast<size_t>(count)], true);
  ++count;
  Invoke("Enablenow", kStep);
}
