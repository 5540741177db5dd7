/*
 * RigBlock starts from RigChild and adds the tag, a collider of the given size and a renderer;
 * both hand back the new object so callers can add their own components.
 */
#include "scenes/rig/rigbuild.h"

#include "platform/physics/boxcollider.h"
#include "platform/render/meshrenderer.h"

using namespace engine;

namespace scenes {

GameObject* RigChild(const std::string& name, Transform* parent, const Vector3& at) {
  GameObject* o = GameObject::Create(name, parent);
  o->GetTransform().SetLocalPosition(at);
  return o;
}

GameObject* RigBlock(const std::string& name, Transform* parent, const Vector3& at, const Vector3& size,
                     const char* tag) {
  GameObject* o = RigChild(name, parent, at);
  o->SetTag(tag);
  o->AddComponent<BoxCollider>()->SetSize(size);
  o->AddComponent<MeshRenderer>();
  return o;
}

}  // namespace scenes
