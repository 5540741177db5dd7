/*
 * Makes a light distance-managed and fills the two handles its caller passes in. Either handle
 * ends up empty when the renderer, the "TimeText" child or its text component is absent, so
 * callers must allow for that.
 */
#include "kit/roadflow/trafficlightparts.h"

#include "kit/foundations/basicfunctions.h"
#include "kit/roadflow/genericobject.h"
#include "platform/render/renderer.h"
#include "platform/ui/textmesh.h"

namespace QVX::Roadflow {

void TakeTrafficLightParts(engine::GameObject& light, engine::Handle<engine::Renderer>& renderer, engine::Handle<engine::TextMesh>& timeText) {
  light.AddComponent<GenericObject>();
  renderer.Reset(light.GetComponent<engine::Renderer>());
  engine::Transform* text = QVX::Basics::BasicFunctions::GetTransformInChildsByName(&light.GetTransform(), "TimeText");
  timeText.Reset(text ? text->GetGameObject().GetComponent<engine::TextMesh>() : nullptr);
}

}  // namespace QVX::Roadflow
