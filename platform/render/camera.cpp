/*
 * Converts points between screen, viewport and world space for perspective and orthographic views,
 * and finds the enabled cameras through a shared registry. Both directions scale by HalfExtent, so
 * they stay inverses of each other. ScreenPointToRay builds on the screen-to-world path. A camera
 * is in the registry from OnEnable until OnDisable.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/gameobject.h"
#include "platform/render/cameraregistry.h"
#include "platform/ui/screen.h"

namespace engine {
namespace {
// Points on the camera plane have no projection; they are taken as this close in front.
// Also the least half-height of a view.
constexpr float kMinDepth = 1e-6f;
}  // namespace

// Takes the first tagged camera in the registry's order, or null when no enabled one has the tag.
Camera* Camera::Main() {
  for (Camera* c : Engine::Current().Service<CameraRegistry>().Enabled())
    if (c->GetGameObject().CompareTag("MainCamera")) return c;
  return nullptr;
}

std::vector<Camera*> Camera::AllCameras() { return Engine::Current().Service<CameraRegistry>().Enabled(); }

// The upper limit keeps the half angle at 89.5 degrees or less, short of 90, where the tangent has
// no finite value.
void Camera::SetFieldOfView(float degrees) { fieldOfView_ = Mathf::Clamp(degrees, 0.00001f, 179.0f); }
void Camera::SetNearClipPlane(float d) { near_ = std::max(0.01f, d); }

int Camera::PixelWidth() const { return Screen::Width(); }
int Camera::PixelHeight() const { return Screen::Height(); }
float Camera::Aspect() const { return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight()); }

// For perspective this is the half size at depth 1: a 90 degree field gives tan(45°) = 1, so an
// aspect of 2 yields {2, 1}. An orthographic size holds at every depth.
Vector2 Camera::HalfExtent() const {
  float halfHeight = orthographic_ ? std::fabs(orthographicSize_) : std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad);
  // A view of no size would divide by zero when projecting.
  halfHeight = std::max(halfHeight, kMinDepth);
  return {halfHeight * Aspect(), halfHeight};
}

Vector3 Camera::ViewportToWorld(float vx, float vy, float depth) const {
  Vector2 half = HalfExtent();
  float scale = orthographic_ ? 1.0f : depth;
  // Maps 0..1 to -1..1, then scales: vx 0.75 with half.x 2 at depth 10 gives 0.5 * 2 * 10 = 10 in
  // perspective.
  Vector3 view((vx * 2.0f - 1.0f) * half.x * scale, (vy * 2.0f - 1.0f) * half.y * scale, depth);
  const Transform& t = GetTransform();
  return t.Position() + t.Rotation() * view;
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  return ViewportToWorld(viewport.x, viewport.y, viewport.z);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  return ViewportToWorld(screen.x / static_cast<float>(PixelWidth()), screen.y / static_cast<float>(PixelHeight()),
                         screen.z);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  const Transform& t = GetTransform();
  Vector3 view = glm::inverse(t.Rotation()) * (world - t.Position());
  Vector2 half = HalfExtent();
  float depth = view.z;
  // The sign is kept, so a point just behind the camera still projects as one behind it.
  if (!orthographic_ && std::fabs(depth) < kMinDepth) depth = depth < 0.0f ? -kMinDepth : kMinDepth;
  float scale = orthographic_ ? 1.0f : depth;
  float nx = view.x / (half.x * scale);
  float ny = view.y / (half.y * scale);
  // The z returned is the unclamped depth, negative behind the camera.
  return {(nx + 1.0f) * 0.5f * static_cast<float>(PixelWidth()), (ny + 1.0f) * 0.5f * static_cast<float>(PixelHeight()),
          view.z};
}

Ray Camera::ScreenPointToRay(const Vector3& screenPoint) const {
  Vector3 onNear = ScreenToWorldPoint({screenPoint.x, screenPoint.y, near_});
  if (orthographic_) return Ray(onNear, GetTransform().Forward());
  // Perspective rays fan out from the camera's position, while orthographic ones all run parallel
  // to its forward direction.
  return Ray(onNear, onNear - GetTransform().Position());
}

void Camera::OnEnable() { Engine::Current().Service<CameraRegistry>().Add(*this); }

void Camera::OnDisable() {
  // The registry may be absent here, and then there is nothing to leave.
  if (auto* r = Engine::Current().FindService<CameraRegistry>()) r->Remove(*this);
}

}  // namespace engine
