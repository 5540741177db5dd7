#pragma once
// Vector types and the math helpers game code expects, with the engine's conventions:
// left-handed axes (x right, y up, z forward), angles in degrees, clamp checks the
// minimum first, lerps clamp t, normalising a zero vector gives zero.
// GLM_FORCE_XYZW_ONLY comes from the build.
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

struct Color {
  float r = 0, g = 0, b = 0, a = 1;
  bool operator==(const Color&) const = default;
  static Color White() { return {1, 1, 1, 1}; }
  static Color Black() { return {0, 0, 0, 1}; }
  static Color Clear() { return {0, 0, 0, 0}; }
  static Color Red() { return {1, 0, 0, 1}; }
  static Color Green() { return {0, 1, 0, 1}; }
  static Color Lerp(const Color& a, const Color& b, float t);
};

namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Epsilon = 1.17549435e-38f;
inline constexpr float Infinity = __builtin_huge_valf();

// Minimum first, then maximum: Clamp(5, 10, 0) gives 10, never std::clamp's UB.
float Clamp(float v, float min, float max);
int Clamp(int v, int min, int max);
float Clamp01(float v);
float Lerp(float a, float b, float t);
float LerpUnclamped(float a, float b, float t);
float LerpAngle(float a, float b, float t);
float InverseLerp(float a, float b, float v);  // equal ends give 0
float MoveTowards(float current, float target, float maxDelta);
float MoveTowardsAngle(float current, float target, float maxDelta);
float DeltaAngle(float current, float target);
float Repeat(float t, float length);
float PingPong(float t, float length);
float Sign(float v);  // Sign(0) is 1
float SmoothStep(float from, float to, float t);
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);
bool Approximately(float a, float b);
int RoundToInt(float v);  // halves go to the even neighbour
int FloorToInt(float v);
int CeilToInt(float v);
float PerlinNoise(float x, float y);  // in [0, 1]
}  // namespace Mathf

namespace Vec3 {
inline Vector3 Zero() { return {0, 0, 0}; }
inline Vector3 One() { return {1, 1, 1}; }
inline Vector3 Up() { return {0, 1, 0}; }
inline Vector3 Down() { return {0, -1, 0}; }
inline Vector3 Forward() { return {0, 0, 1}; }
inline Vector3 Back() { return {0, 0, -1}; }
inline Vector3 Right() { return {1, 0, 0}; }
inline Vector3 Left() { return {-1, 0, 0}; }
float Magnitude(const Vector3& v);
float SqrMagnitude(const Vector3& v);
Vector3 Normalize(const Vector3& v);  // below 1e-5 in length: zero
float Distance(const Vector3& a, const Vector3& b);
float Dot(const Vector3& a, const Vector3& b);
Vector3 Cross(const Vector3& a, const Vector3& b);
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);
Vector3 ClampMagnitude(const Vector3& v, float maxLength);
Vector3 Project(const Vector3& v, const Vector3& onNormal);
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
Vector3 Reflect(const Vector3& dir, const Vector3& normal);
Vector3 Scale(const Vector3& a, const Vector3& b);
float Angle(const Vector3& from, const Vector3& to);  // degrees, 0..180
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime, float maxSpeed,
                   float deltaTime);
std::string ToString(const Vector3& v);  // "(x, y, z)" with one decimal, as the engine prints it
}  // namespace Vec3

namespace Vec2 {
float Magnitude(const Vector2& v);
Vector2 Normalize(const Vector2& v);
float Distance(const Vector2& a, const Vector2& b);
Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
Vector2 ClampMagnitude(const Vector2& v, float maxLength);
}  // namespace Vec2

namespace Quat {
inline Quaternion Identity() { return {1, 0, 0, 0}; }
// Degrees; applied z, then x, then y, as the engine does.
Quaternion Euler(float x, float y, float z);
Quaternion Euler(const Vector3& degrees);
Vector3 ToEuler(const Quaternion& q);  // each angle in [0, 360)
Quaternion AngleAxis(float degrees, const Vector3& axis);
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vec3::Up());  // zero forward: identity
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
Quaternion Inverse(const Quaternion& q);
float Angle(const Quaternion& a, const Quaternion& b);
}  // namespace Quat

}  // namespace engine
