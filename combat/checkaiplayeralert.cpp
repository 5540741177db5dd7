/*
 * Filters entering colliders by layer and sends the alert from the entrant's root; a root with no
 * receiver is ignored.
 */
#include "combat/checkaiplayeralert.h"

#include "platform/physics/collider.h"

using namespace engine;

void CheckAIplayeralert::OnTriggerEnter(Collider& other) {
  GameObject& o = other.GetGameObject();
  if (o.Layer() != kAlertLayer) return;
  o.GetTransform().Root().GetGameObject().SendMessageUpwards("Alertplayernow", {},
                                                           SendMessageOptions::DontRequireReceiver);
}
