/*
 * Writes a number into 3D text, split over two meshes when Start found a decimals child. The
 * parent's Update writes both meshes, while the child's own Update stays idle through its manual
 * flag. Without a usable child mesh the full value goes on the parent's mesh.
 */
#include "kit/foundations/genericscore.h"

#include <cmath>

#include "kit/foundations/basicfunctions.h"
#include "kit/foundations/invarianttext.h"
#include "platform/ui/textmesh.h"

namespace QVX::Generic {

void GenericScore::Start() {
  textMesh.Reset(GetGameObject().GetComponent<engine::TextMesh>());
  engine::GameObject* child = QVX::Basics::BasicFunctions::GetGameObjectInChildsByName(&GetTransform(), DECIMAL_CHILD_NAME);
  // The object is refused as its own child: it would be marked manual and never update its text.
  GenericScore* decimals = child && child != &GetGameObject() ? child->GetComponent<GenericScore>() : nullptr;
  childScore.Reset(decimals);
  if (decimals) decimals->manual = true;
}

void GenericScore::Update() {
  if (manual) return;
  engine::TextMesh* mesh = textMesh.Get();
  if (!mesh) return;
  GenericScore* child = childScore.Get();
  engine::TextMesh* childMesh = child ? child->textMesh.Get() : nullptr;
  if (!childMesh) {
    mesh->SetText(prefix + QVX::Basics::InvariantText::DecimalToText(valor));
    return;
  }
  // Whole numbers far beyond any score are shown clamped rather than overflowing.
  const float whole = std::trunc(engine::Mathf::Clamp(valor, -2.0e9f, 2.0e9f));
  const int intValue = static_cast<int>(whole);
  // 4.0625 leaves 0.0625, which gives 6 and is padded to "06"; further digits are cut, not
  // rounded.
  const int decimalValue = static_cast<int>((valor - whole) * 100.0f);
  mesh->SetText(prefix + std::to_string(intValue));
  childMesh->SetText((decimalValue >= 0 && decimalValue < 10 ? "0" : "") + std::to_string(decimalValue));
  childMesh->SetColor(mesh->GetColor());
  if (debug)
    engine::Debug::Log("value: " + std::to_string(valor) + "   intValue: " + std::to_string(intValue) +
                       "  decimalValue: " + std::to_string(decimalValue));
}

}  // namespace QVX::Generic
