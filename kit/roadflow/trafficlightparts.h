#pragma once
// What a visible Roadflow light takes from its object when it wakes: distance
// management by the traffic handler, its renderer and its "TimeText" child.
#include "platform/core/core.h"

namespace engine {
class Renderer;
class TextMesh;
}  // namespace engine

namespace QVX::Roadflow {

void TakeTrafficLightParts(engine::GameObject& light, engine::Handle<engine::Renderer>& renderer, engine::Handle<engine::TextMesh>& timeText);

}  // namespace QVX::Roadflow
