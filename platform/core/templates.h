#pragma once
// Object templates: registered builders that make a fresh object tree with its
// authored values. "Resources by name" are templates too.
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/mathf.h"

namespace engine {

class GameObject;
class Transform;

using TemplateBuilder = std::function<void(GameObject& root)>;

class Templates {
 public:
  static void Register(std::string name, TemplateBuilder builder);
  static bool Exists(std::string_view name);
  // The builder's pose, in the active scene; null (and an error line) if unknown.
  static GameObject* Instantiate(std::string_view name, Transform* parent = nullptr, bool active = true);
  static GameObject* Instantiate(std::string_view name, const Vector3& position, const Quaternion& rotation,
                                 Transform* parent = nullptr, bool active = true);
};

// A field that names a template, the way authored content refers to a prefab.
struct Template {
  std::string name;
  bool IsSet() const { return !name.empty(); }
  GameObject* Instantiate(const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr) const {
    return Templates::Instantiate(name, position, rotation, parent);
  }
};

}  // namespace engine
