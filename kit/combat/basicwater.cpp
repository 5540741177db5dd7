/*
 * Each frame derives one offset from game time and the material's own settings, then builds the
 * first matrix from its x and y and the second from its z and w.
 */
#include "kit/combat/basicwater.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/renderer.h"

namespace QVX::Armory {

namespace {
// The scale applies to a point first, so the offset itself is not scaled.
engine::Matrix4x4 TranslateScale(float x, float y, const engine::Vector3& scale) {
  return glm::scale(glm::translate(engine::Matrix4x4(1.0f), engine::Vector3(x, y, 0.0f)), scale);
}
}  // namespace

void BasicWater::Update() {
  auto* renderer = GetGameObject().GetComponent<engine::Renderer>();
  engine::Material* material = renderer ? renderer->SharedMaterial() : nullptr;
  if (!material) return;
  const float waveScale = material->GetFloat("_WaveScale");
  const engine::Vector4 speed = material->GetVector("WaveSpeed");
  const float t = engine::Time::GameTime() / 20.0f;
  engine::Vector4 offset = speed * waveScale * t;
  // With speed 9, wave scale 0.5 and 10 seconds, 2.25 wraps to 0.25.
  for (int i = 0; i < 4; ++i) offset[i] = engine::Mathf::Repeat(offset[i], 1.0f);
  material->SetVector("_WaveOffset", offset);
  // A scale of 0 has no inverse: the matrices keep what they had.
  if (waveScale == 0.0f) return;
  const engine::Vector3 scale{1.0f / waveScale, 1.0f / waveScale, 1.0f};
  material->SetMatrix("_WaveMatrix", TranslateScale(offset.x, offset.y, scale));
  material->SetMatrix("_WaveMatrix2", TranslateScale(offset.z, offset.w, scale * 0.45f));
}

}  // namespace QVX::Armory
