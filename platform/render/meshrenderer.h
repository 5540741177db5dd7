#pragma once
// Draws the mesh of the object's MeshFilter.
#include "platform/render/renderer.h"

namespace engine {

class MeshRenderer : public Renderer {};

}  // namespace engine
