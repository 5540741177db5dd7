#pragma once
// Conversions between the engine's math types and Bullet's (used inside the physics
// service only; game code never sees Bullet types).
#include <btBulletDynamicsCommon.h>

#include "platform/core/mathf.h"

namespace engine::bt {

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Vector3 ToVec(const btVector3& v) {
  return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
inline Quaternion ToQuat(const btQuaternion& q) {
  return glm::normalize(Quaternion(static_cast<float>(q.w()), static_cast<float>(q.x()), static_cast<float>(q.y()),
                                   static_cast<float>(q.z())));
}
inline btTransform Pose(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }
inline Vector3 Abs(const Vector3& v) { return glm::abs(v); }

}  // namespace engine::bt
