/*
 * Does the scalar, colour, vector and rotation arithmetic as free functions that keep no state
 * between calls. The scalar helpers are the base: vector and quaternion code borrows their
 * clamping, so the lerps treat t alike and acos gets arguments in range. Damping is the one case
 * where data must survive between calls, in a velocity the caller owns and passes back each step.
 * Zero vectors and zero lengths are mostly caught before a division and given a plain result
 * instead of NaN.
 */
#include "platform/core/mathf.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

Color Color::Lerp(const Color& a, const Color& b, float t) {
  t = Mathf::Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

namespace Mathf {

float Clamp(float v, float min, float max) {
  if (v < min) return min;
  if (v > max) return max;
  return v;
}
int Clamp(int v, int min, int max) {
  if (v < min) return min;
  if (v > max) return max;
  return v;
}
float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Floor rather than fmod keeps negative input in range: Repeat(-30, 360) is -30 + 360 = 330. The
// clamp absorbs rounding at the ends.
float Repeat(float t, float length) {
  if (length == 0.0f) return 0.0f;
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
// The shortest signed turn: from 350 to 10, Repeat(-340, 360) gives 20; from 10 to 350 it gives
// 340, which becomes -20. Exactly half a turn stays +180.
float DeltaAngle(float current, float target) {
  float d = Repeat(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}
// The result is not wrapped: halfway from 350 to 10 is 360, not 0.
float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
float InverseLerp(float a, float b, float v) {
  if (a == b) return 0.0f;
  // Also works with a above b: InverseLerp(10, 0, 2.5) is -7.5 / -10 = 0.75.
  return Clamp01((v - a) / (b - a));
}
float MoveTowards(float current, float target, float maxDelta) {
  // Landing exactly on the target here prevents stepping past it and swinging back on the next
  // call.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}
float MoveTowardsAngle(float current, float target, float maxDelta) {
  float d = DeltaAngle(current, target);
  if (-maxDelta < d && d < maxDelta) return target;
  // The target is restated relative to current so the move takes the short way: from 350 towards
  // 10 by 5, it aims at 370 and returns 355.
  return MoveTowards(current, current + d, maxDelta);
}
float PingPong(float t, float length) {
  if (length == 0.0f) return 0.0f;
  t = Repeat(t, length * 2.0f);
  // Folds a period of twice the length into a triangle: PingPong(7, 5) is 5 - |7 - 5| = 3.
  return length - std::fabs(t - length);
}
float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  // The cubic 3t² - 2t³ has zero slope at both ends; t = 0.25 becomes 0.15625.
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}
// Follows a critically damped spring towards the target. From 0 to 10 at rest, with smoothTime 1,
// deltaTime 0.5 and a high maxSpeed, omega is 2, e about 0.368, the result about 2.63 and the new
// velocity about 7.37.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
  // The lower bound keeps the division for omega finite when smoothTime is zero or negative.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float original = target;
  float maxChange = maxSpeed * smoothTime;
  // Limiting the distance limits the speed. The target is then moved to match, which is why the
  // real one was saved in original for the overshoot test.
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // True when the result has passed the real target; it is then pinned there and the velocity
  // drops to zero, so the motion does not oscillate.
  if ((original - current > 0.0f) == (out > original)) {
    out = original;
    velocity = deltaTime > 0.0f ? (out - original) / deltaTime : 0.0f;
  }
  return out;
}
bool Approximately(float a, float b) {
  // The tolerance grows with the larger value, about 0.001 at 1000. The Epsilon term keeps it
  // above zero, so that two zeros pass the strict comparison.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}
int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
// The cast alone truncates towards zero, so floor must come first: -0.5 gives -1, not 0.
int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }

namespace {
// Ken Perlin's reference permutation, repeated.
const int kPerm[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};
// The mask wraps any index into the table, negative ones too: -1 reads entry 255. The noise
// therefore repeats every 256 units along each axis.
int P(int i) { return kPerm[i & 255]; }
// Its first and second derivatives are zero at 0 and 1, which hides the seams between neighbouring
// cells.
float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }
// The low three hash bits pick one of eight gradients; the result is its dot product with the
// offset (x, y).
float Grad(int h, float x, float y) {
  switch (h & 7) {
    case 0: return x + y;
    case 1: return -x + y;
    case 2: return x - y;
    case 3: return -x - y;
    case 4: return x;
    case 5: return -x;
    case 6: return y;
    default: return -y;
  }
}
}  // namespace

// Hashes the four corners of the cell, takes each gradient's contribution and blends along x, then
// y. At whole coordinates the offsets and weights are zero, so the result there is exactly 0.5.
float PerlinNoise(float x, float y) {
  int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
  float xf = x - std::floor(x), yf = y - std::floor(y);
  float u = Fade(xf), v = Fade(yf);
  int aa = P(P(xi) + yi), ab = P(P(xi) + yi + 1), ba = P(P(xi + 1) + yi), bb = P(P(xi + 1) + yi + 1);
  float x1 = LerpUnclamped(Grad(aa, xf, yf), Grad(ba, xf - 1, yf), u);
  float x2 = LerpUnclamped(Grad(ab, xf, yf - 1), Grad(bb, xf - 1, yf - 1), u);
  float n = LerpUnclamped(x1, x2, v);  // about -1..1
  return Clamp01((n + 1.0f) * 0.5f);
}

}  // namespace Mathf

namespace Vec3 {
float Magnitude(const Vector3& v) { return std::sqrt(SqrMagnitude(v)); }
float SqrMagnitude(const Vector3& v) { return v.x * v.x + v.y * v.y + v.z * v.z; }
Vector3 Normalize(const Vector3& v) {
  float m = Magnitude(v);
  return m > 1e-5f ? v / m : Vector3(0.0f);
}
float Distance(const Vector3& a, const Vector3& b) { return Magnitude(a - b); }
float Dot(const Vector3& a, const Vector3& b) { return glm::dot(a, b); }
Vector3 Cross(const Vector3& a, const Vector3& b) { return glm::cross(a, b); }
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
// Turns the direction and blends the length separately: halfway between perpendicular vectors of
// lengths 2 and 4 lies at 45 degrees with length 3.
Vector3 Slerp(const Vector3& a, const Vector3& b, float t) {
  t = Mathf::Clamp01(t);
  float ma = Magnitude(a), mb = Magnitude(b);
  if (ma < 1e-6f || mb < 1e-6f) return Lerp(a, b, t);
  Vector3 na = a / ma, nb = b / mb;
  float dot = Mathf::Clamp(Dot(na, nb), -1.0f, 1.0f);
  float theta = std::acos(dot) * t;
  // The part of nb perpendicular to na. Once normalised, it spans the turning plane with na; if it
  // vanishes, the vectors are parallel or opposite and define no plane.
  Vector3 rel = nb - na * dot;
  Vector3 dir;
  if (Magnitude(rel) < 1e-6f) {
    if (dot > 0) return Lerp(a, b, t);
    // Opposite vectors: turn about any axis perpendicular to a.
    Vector3 axis = Normalize(Cross(na, std::fabs(na.x) < 0.9f ? Right() : Up()));
    dir = glm::angleAxis(glm::pi<float>() * t, axis) * na;
  } else {
    rel = Normalize(rel);
    dir = na * std::cos(theta) + rel * std::sin(theta);
  }
  return dir * Mathf::LerpUnclamped(ma, mb, t);
}
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
  Vector3 d = target - current;
  float m = Magnitude(d);
  // The zero test matters when maxDelta is negative, where d / m would otherwise divide by zero.
  if (m <= maxDelta || m == 0.0f) return target;
  return current + d / m * maxDelta;
}
Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
  float m = Magnitude(v);
  if (m > maxLength && m > 0.0f) return v / m * maxLength;
  return v;
}
Vector3 Project(const Vector3& v, const Vector3& onNormal) {
  float sq = SqrMagnitude(onNormal);
  if (sq < Mathf::Epsilon) return Zero();
  // Dividing by the squared length means onNormal need not be a unit vector.
  return onNormal * (Dot(v, onNormal) / sq);
}
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) { return v - Project(v, planeNormal); }
// Expects a unit normal, since nothing here divides by its length.
Vector3 Reflect(const Vector3& dir, const Vector3& normal) { return dir - 2.0f * Dot(normal, dir) * normal; }
Vector3 Scale(const Vector3& a, const Vector3& b) { return a * b; }
float Angle(const Vector3& from, const Vector3& to) {
  float denom = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
  if (denom < 1e-15f) return 0.0f;
  // Rounding can push the cosine just past 1, where acos would return NaN.
  return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  float a = Angle(from, to);
  // The axis only decides the sign: from Forward to Right about Up gives +90, and the reverse
  // gives -90.
  return Dot(axis, Cross(from, to)) < 0.0f ? -a : a;
}
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime, float maxSpeed,
                   float deltaTime) {
  Vector3 out;
  // Each axis keeps its own velocity component, so maxSpeed bounds the axes one at a time, not the
  // combined length.
  for (int i = 0; i < 3; ++i) out[i] = Mathf::SmoothDamp(current[i], target[i], velocity[i], smoothTime, maxSpeed, deltaTime);
  return out;
}
std::string ToString(const Vector3& v) {
  char text[96];
  std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", v.x, v.y, v.z);
  return text;
}
}  // namespace Vec3

namespace Vec2 {
float Magnitude(const Vector2& v) { return std::sqrt(v.x * v.x + v.y * v.y); }
Vector2 Normalize(const Vector2& v) {
  float m = Magnitude(v);
  return m > 1e-5f ? v / m : Vector2(0.0f);
}
float Distance(const Vector2& a, const Vector2& b) { return Magnitude(a - b); }
Vector2 Lerp(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
Vector2 ClampMagnitude(const Vector2& v, float maxLength) {
  float m = Magnitude(v);
  if (m > maxLength && m > 0.0f) return v / m * maxLength;
  return v;
}
}  // namespace Vec2

namespace Quat {
Quaternion Euler(float x, float y, float z) {
  return glm::angleAxis(y * Mathf::Deg2Rad, Vector3(0, 1, 0)) * glm::angleAxis(x * Mathf::Deg2Rad, Vector3(1, 0, 0)) *
         glm::angleAxis(z * Mathf::Deg2Rad, Vector3(0, 0, 1));
}
Quaternion Euler(const Vector3& d) { return Euler(d.x, d.y, d.z); }

namespace {
// fmod keeps the sign of its input, so -90 needs the added turn to become 270. Values within 1e-4
// of either end snap to 0, hiding rounding noise such as 359.99995.
float Wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  if (r >= 360.0f) r -= 360.0f;
  if (std::fabs(r - 360.0f) < 1e-4f || std::fabs(r) < 1e-4f) r = 0.0f;
  return r;
}
}  // namespace

Vector3 ToEuler(const Quaternion& q) {
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));  // m[col][row]
  // For the y-x-z product built by Euler, this element equals -sin(x).
  float m12 = m[2][1];
  float x, y, z;
  // asin keeps x within 90 degrees of level, so the angles can differ from those given to Euler:
  // (120, 0, 0) comes back as (60, 180, 180), the same rotation.
  if (m12 < 0.99999f && m12 > -0.99999f) {
    x = std::asin(-m12);
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down, y and z turn about the same line, so z is fixed at 0 and y
    // carries the whole turn.
    x = m12 <= -0.99999f ? Mathf::PI / 2 : -Mathf::PI / 2;
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {Wrap360(x * Mathf::Rad2Deg), Wrap360(y * Mathf::Rad2Deg), Wrap360(z * Mathf::Rad2Deg)};
}
Quaternion AngleAxis(float degrees, const Vector3& axis) {
  Vector3 n = Vec3::Normalize(axis);
  if (Vec3::SqrMagnitude(n) == 0.0f) return Identity();
  return glm::angleAxis(degrees * Mathf::Deg2Rad, n);
}
Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 f = Vec3::Normalize(forward);
  if (Vec3::SqrMagnitude(f) == 0.0f) return Identity();
  Vector3 r = Vec3::Normalize(Vec3::Cross(up, f));
  if (Vec3::SqrMagnitude(r) == 0.0f) {
    // Forward along up: any right vector will do.
    r = Vec3::Normalize(Vec3::Cross(std::fabs(f.z) < 0.9f ? Vec3::Forward() : Vec3::Right(), f));
  }
  Vector3 u = Vec3::Cross(f, r);
  // The columns are where the x, y and z axes end up, so right, up and forward must stay in this
  // order.
  glm::mat3 m(r, u, f);
  return glm::normalize(glm::quat_cast(m));
}
Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
  Vector3 a = Vec3::Normalize(from), b = Vec3::Normalize(to);
  if (Vec3::SqrMagnitude(a) == 0.0f || Vec3::SqrMagnitude(b) == 0.0f) return Identity();
  float d = Vec3::Dot(a, b);
  if (d > 0.999999f) return Identity();
  // For opposite vectors both 1 + d and the cross product vanish, so a half turn about a
  // perpendicular axis is used.
  if (d < -0.999999f) {
    Vector3 axis = Vec3::Normalize(Vec3::Cross(std::fabs(a.x) < 0.9f ? Vec3::Right() : Vec3::Up(), a));
    return glm::angleAxis(Mathf::PI, axis);
  }
  Vector3 c = Vec3::Cross(a, b);
  // (1 + cos, sin · axis) is the half-angle quaternion before scaling, which avoids trigonometry.
  // A quarter turn gives (1, axis), normalised to about (0.707, 0.707 · axis).
  return glm::normalize(Quaternion(1.0f + d, c.x, c.y, c.z));
}
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) { return glm::slerp(a, b, Mathf::Clamp01(t)); }
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
  t = Mathf::Clamp01(t);
  // q and -q are the same rotation; flipping b when the dot is negative blends along the shorter
  // way.
  Quaternion bb = glm::dot(a, b) < 0.0f ? -b : b;
  return glm::normalize(a * (1.0f - t) + bb * t);
}
float Angle(const Quaternion& a, const Quaternion& b) {
  float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
  if (d > 1.0f) d = 1.0f;
  // The cutoff makes rotations less than about 0.16 degrees apart count as equal.
  return d > 0.999999f ? 0.0f : 2.0f * std::acos(d) * Mathf::Rad2Deg;
}
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  // The share of the turn allowed now: 30 degrees of a 90 degree gap gives 1/3. The cap at 1
  // prevents overshoot, and the zero angle has already returned.
  return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}
Quaternion Inverse(const Quaternion& q) { return glm::inverse(q); }
}  // namespace Quat

}  // namespace engine
