/*
 * Pushes text and colour to the mesh and the renderer's material every frame, so changes to the
 * fields show at the next Update.
 */
#include "kit/foundations/generictext.h"

#include "platform/render/renderer.h"
#include "platform/ui/textmesh.h"

namespace QVX::Generic {

void GenericText::Start() {
  textMesh.Reset(GetGameObject().GetComponent<engine::TextMesh>());
  engine::TextMesh* mesh = textMesh.Get();
  if (!mesh) return;
  // Taken before the first Update, which would otherwise overwrite the mesh's own colour with the
  // default blue.
  if (takeTextMeshColor) color = mesh->GetColor();
  mesh->SetText(PLACEHOLDER);
}

void GenericText::Update() {
  engine::TextMesh* mesh = textMesh.Get();
  if (!mesh) return;
  mesh->SetText(passwordLike ? std::string(baseText.size(), '*') : prefix + baseText + sufix);
  mesh->SetColor(color);
  if (auto* renderer = GetGameObject().GetComponent<engine::Renderer>())
    if (engine::Material* material = renderer->GetMaterial()) material->SetColor(color);
  if (debug) engine::Debug::Log("text: " + baseText);
}

}  // namespace QVX::Generic
