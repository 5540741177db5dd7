/*
 * Alpha drops by each frame's share of kLifetime, so an opaque material nears zero as its object
 * is destroyed.
 */
#include "combat/authoring/fadeaway.h"

#include "platform/render/renderer.h"

using namespace engine;

void FadeAway::Start() {
  if (Renderer* renderer = GetComponent<Renderer>()) mat = renderer->GetMaterial();
  Destroy(&GetGameObject(), kLifetime);
}

void FadeAway::Update() {
  if (!mat) return;
  Color c = mat->GetColor();
  c.a -= Time::DeltaTime() / kLifetime;
  mat->SetColor(c);
}
