#pragma once
// Sight lines by ray casts. A line is clear when nothing but the looker itself stands
// between its two ends; reaching any collider of the target counts as clear.
#include "platform/core/core.h"

namespace soldiers {

// Colliders under `looker` never block; any collider under `target` ends the line clear.
bool ClearLine(const engine::Vector3& from, const engine::Vector3& to, int layerMask,
               const engine::Transform* looker, const engine::Transform* target);

// The object's topmost ancestor: soldiers and players are root objects of the scene.
const engine::Transform& RootOf(const engine::GameObject& object);

}  // namespace soldiers
