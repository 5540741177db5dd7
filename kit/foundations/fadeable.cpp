/*
 * Keeps one fading value and pushes it into whichever visual component the object carries.
 * SetFading, the two steps and, unless manual, the physics tick end in UpdateFading, which writes
 * only when the stored alpha differs from the fading.
 */
#include "kit/foundations/fadeable.h"

#include "platform/render/renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/rawimage.h"

namespace QVX::Generic {

namespace {

// Sets a graphic's alpha and shows it while visible; an unchanged alpha is left alone.
template <class G>
void ApplyToGraphic(G& graphic, float fading) {
  engine::Color c = graphic.GetColor();
  // The enabled flag is only touched together with the alpha.
  if (c.a == fading) return;
  c.a = fading;
  graphic.SetColor(c);
  graphic.SetEnabled(fading > 0.0f);
}

void ApplyToRenderer(engine::Renderer& renderer, engine::Material& material, float alpha, bool visible) {
  engine::Color c = material.GetColor();
  c.a = alpha;
  material.SetColor(c);
  renderer.SetEnabled(visible);
}

}  // namespace

void Fadeable::Start() { UpdateFading(); }

void Fadeable::SetFading(float f) {
  fading = engine::Mathf::Clamp01(f);
  UpdateFading();
}

void Fadeable::IncrementFading() { SetFading(fading + speed * engine::Time::DeltaTime()); }

void Fadeable::DecrementFading() { SetFading(fading - speed * engine::Time::DeltaTime()); }

void Fadeable::UpdateFading() {
  engine::GameObject& object = GetGameObject();
  if (auto* image = object.GetComponent<engine::Image>()) return ApplyToGraphic(*image, fading);
  if (auto* raw = object.GetComponent<engine::RawImage>()) return ApplyToGraphic(*raw, fading);
  auto* renderer = object.GetComponent<engine::Renderer>();
  if (!renderer) return;
  const bool visible = fading > 0.0f;
  engine::Material* material = renderer->GetMaterial();
  // The children are reached only past this test, so they are rewritten only when the parent's own
  // alpha changes.
  if (!material || material->GetColor().a == fading) return;
  ApplyToRenderer(*renderer, *material, fading, visible);
  for (engine::Transform* child : GetTransform().Children()) {
    auto* r = child->GetGameObject().GetComponent<engine::Renderer>();
    // Child alpha is the plain sum: fading 0.5 with a differential of 0.2 gives 0.7, while
    // visibility still follows the parent's fading alone.
    if (engine::Material* m = r ? r->GetMaterial() : nullptr) ApplyToRenderer(*r, *m, fading + childDifferential, visible);
  }
}

}  // namespace QVX::Generic
