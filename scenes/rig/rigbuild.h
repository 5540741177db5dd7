#pragma once
// Authoring helpers the rig's ranges share.
#include <string>

#include "platform/core/core.h"

namespace scenes {

// An empty child at a local position.
engine::GameObject* RigChild(const std::string& name, engine::Transform* parent,
                             const engine::Vector3& at = engine::Vec3::Zero());
// A tagged box that is seen and collides.
engine::GameObject* RigBlock(const std::string& name, engine::Transform* parent, const engine::Vector3& at,
                             const engine::Vector3& size, const char* tag = "Untagged");

}  // namespace scenes
