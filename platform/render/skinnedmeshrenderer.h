#pragma once
// Draws a mesh deformed by a skeleton (none is simulated here).
#include "platform/render/renderer.h"

namespace engine {

class SkinnedMeshRenderer : public Renderer {};

}  // namespace engine
