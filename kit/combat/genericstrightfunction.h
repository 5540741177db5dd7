#pragma once
// The spline's walking vocabulary on one straight segment from A to B. Its position is
// in world units along the segment, with no speed factor.
#include "platform/core/mathf.h"

namespace QVX::Armory {

class GenericStrightFunction {
 public:
  void SetInitialPoint(const engine::Vector3& p);
  void SetTarget(const engine::Vector3& p);  // continues from where the walk is
  void setAB(const engine::Vector3& a, const engine::Vector3& b);

  engine::Vector3 GetPoint(float length);  // the point at the current position
  engine::Vector3 GetActualPoint() { return GetPoint(actualLength); }
  engine::Vector3 GetPointPorLength(float length);
  void UpdateUntilEnd(float time);
  void Update(float time);
  void Restart();

  bool EndState() const { return endState; }
  bool MiddleStatePassed() const { return totalLength > 0.0f && actualLength / totalLength > 0.5f; }

  engine::Vector3 pointA{0.0f}, pointB{0.0f}, lastPosition{0.0f};
  float totalLength = 100.0f;
  float actualLength = 0.0f;
  bool endState = false;
  float amount = 0.0f;
  float timePercentage = 0.0f;
  float actualDistance = 0.0f;
  float actualProportion = 0.0f;
};

}  // namespace QVX::Armory
