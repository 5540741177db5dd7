#include "kit/foundations/wearethemaincamera.h"

#include "platform/render/camera.h"

namespace QVX::Basics {

namespace {
engine::Handle<engine::Camera>& Real() {
  static engine::Handle<engine::Camera> real;
  return real;
}
engine::Handle<engine::Camera>& Primary() {
  static engine::Handle<engine::Camera> primary;
  return primary;
}
// A primary camera was set and not cleared; its handle alone cannot tell a clear from
// the destruction of its object.
bool& PrimarySet() {
  static bool set = false;
  return set;
}
}  // namespace

engine::Camera* WeAreTheMainCamera::RealCamera() {
  ClearDestroyedPrimary();
  if (engine::Camera* real = Real().Get()) {
    engine::Camera* primary = Primary().Get();
    return primary ? primary : real;
  }
  return engine::Camera::Main();
}

engine::Camera* WeAreTheMainCamera::RegisteredRealCamera() { return Real().Get(); }
engine::Camera* WeAreTheMainCamera::PrimaryCamera() { return Primary().Get(); }

void WeAreTheMainCamera::SetPrimaryCamera(engine::Camera* camera) {
  Primary().Reset(camera);
  PrimarySet() = camera != nullptr;
  FollowPrimary();
}

// A primary whose object was destroyed counts as cleared: the real camera renders again.
void WeAreTheMainCamera::ClearDestroyedPrimary() {
  if (PrimarySet() && !Primary()) SetPrimaryCamera(nullptr);
}

void WeAreTheMainCamera::Update() { ClearDestroyedPrimary(); }

void WeAreTheMainCamera::FollowPrimary() {
  engine::Camera* real = Real().Get();
  engine::Camera* primary = Primary().Get();
  if (real && real != primary) real->SetEnabled(primary == nullptr);
}

void WeAreTheMainCamera::OnEnable() {
  engine::Camera* camera = GetGameObject().GetComponent<engine::Camera>();
  if (!camera) {
    engine::Debug::LogWarning("WARNING: there is no Camera in WeAreTheMainCamera: " + GetGameObject().Name());
    return;
  }
  Real().Reset(camera);
  FollowPrimary();
}

void WeAreTheMainCamera::OnDestroy() {
  // Only the registered marker clears the registry; another marker's end leaves it.
  engine::Camera* real = Real().Get();
  if (real && &real->GetGameObject() != &GetGameObject()) return;
  Real().Reset();
  Primary().Reset();
  PrimarySet() = false;
}

}  // namespace QVX::Basics
