/*
 * Waits before the first toggle, and keeps looping without effect when the target is gone.
 */
#include "combat/rig/flicker.h"

using namespace engine;

namespace rig {

Routine Flicker(Handle<Component> target, float minWait, float maxWait) {
  while (true) {
    co_await WaitForSeconds(Random::Range(minWait, maxWait));
    if (Component* c = target.Get()) c->SetEnabled(!c->Enabled());
  }
}

}  // namespace rig
