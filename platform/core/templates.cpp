/*
 * Keeps builders by name and runs them to make object trees. The static Templates calls go to the
 * current engine, which holds the table, and both forms of Instantiate end in InstantiateTemplate.
 * There a null position or rotation leaves what the builder set.
 */
#include "platform/core/templates.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace engine {

void Engine::RegisterTemplate(std::string name, TemplateBuilder builder) {
  // Registering a name again replaces its earlier builder.
  templates_[std::move(name)] = std::move(builder);
}

bool Engine::HasTemplate(std::string_view name) const { return templates_.count(std::string(name)) > 0; }

GameObject* Engine::InstantiateTemplate(std::string_view name, const Vector3* position, const Quaternion* rotation,
                                        Transform* parent, bool active) {
  auto it = templates_.find(std::string(name));
  if (it == templates_.end()) {
    Debug::LogError("The Object you want to instantiate is null. (template '" + std::string(name) + "')");
    return nullptr;
  }
  // A copy, so a builder that registers its own name again does not destroy the function it is
  // running in.
  TemplateBuilder builder = it->second;
  BeginBuild();
  GameObject* root = CreateObject(std::string(name));
  builder(*root);
  // Attached before the pose is set: the builder's pose becomes relative to the parent, while a
  // given position or rotation is then applied in world space.
  if (parent) root->GetTransform().SetParent(parent, false);
  if (position) root->GetTransform().SetPosition(*position);
  if (rotation) root->GetTransform().SetRotation(*rotation);
  if (!active) root->activeSelf_ = false;
  EndBuild();
  return root;
}

void Templates::Register(std::string name, TemplateBuilder builder) {
  Engine::Current().RegisterTemplate(std::move(name), std::move(builder));
}

bool Templates::Exists(std::string_view name) { return Engine::Current().HasTemplate(name); }

GameObject* Templates::Instantiate(std::string_view name, Transform* parent, bool active) {
  return Engine::Current().InstantiateTemplate(name, nullptr, nullptr, parent, active);
}

GameObject* Templates::Instantiate(std::string_view name, const Vector3& position, const Quaternion& rotation,
                                   Transform* parent, bool active) {
  return Engine::Current().InstantiateTemplate(name, &position, &rotation, parent, active);
}

}  // namespace engine
