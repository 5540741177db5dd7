/*
 * Steps the blink clock once per Update and sets the matching texture; the clock advances even
 * when there is no material to change.
 */
#include "kit/combat/textureblinking.h"

#include "platform/render/renderer.h"

namespace QVX::Armory {

void TextureBlinking::Update() {
  const bool base = blink.Step(engine::Time::DeltaTime(), inverse);
  auto* renderer = GetGameObject().GetComponent<engine::Renderer>();
  if (engine::Material* material = renderer ? renderer->GetMaterial() : nullptr)
    material->SetMainTexture(base ? baseTexture : blinkTexture);
}

}  // namespace QVX::Armory
