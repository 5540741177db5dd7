/*
 * StartExtended looks the renderer up once; UpdateExtended then writes the inherited fading value
 * into the material's alpha and leaves red, green and blue as they are.
 */
#include "kit/foundations/normalmaterial.h"

#include "platform/render/renderer.h"

namespace QVX::Basics {

engine::Material* NormalMaterial::material() const {
  engine::Renderer* renderer = renderer_.Get();
  return renderer ? renderer->GetMaterial() : nullptr;
}

void NormalMaterial::StartExtended() { renderer_.Reset(GetGameObject().GetComponent<engine::Renderer>()); }

void NormalMaterial::UpdateExtended() {
  engine::Material* m = material();
  if (!m) return;
  engine::Color c = m->GetColor();
  c.a = fading;
  m->SetColor(c);
}

}  // namespace QVX::Basics
