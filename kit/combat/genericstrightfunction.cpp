/*
 * Moves a point along the straight line from pointA to pointB. The update methods advance
 * actualLength, and GetPoint turns it into a position. GetPoint is also what measures totalLength,
 * so it must run after the ends change and before the other methods rely on that length.
 */
#include "kit/combat/genericstrightfunction.h"

namespace QVX::Armory {

using engine::Vector3;

void GenericStrightFunction::SetInitialPoint(const Vector3& p) {
  pointA = p;
  lastPosition = p;
}

void GenericStrightFunction::SetTarget(const Vector3& p) {
  // The new line starts at the last point handed out, so a change of target causes no jump.
  pointA = lastPosition;
  pointB = p;
}

void GenericStrightFunction::setAB(const Vector3& a, const Vector3& b) {
  pointA = a;
  pointB = b;
  lastPosition = a;
}

Vector3 GenericStrightFunction::GetPoint(float /*length*/) {
  actualDistance = engine::Vec3::Distance(pointA, pointB);
  totalLength = actualDistance;
  // Coinciding ends would otherwise divide by zero.
  if (actualDistance <= 0.0f) {
    lastPosition = pointA;
    return lastPosition;
  }
  // On a line of length 10, an actualLength of 4 gives 0.4 of the way.
  const float t = actualLength / actualDistance;
  lastPosition = pointA * (1.0f - t) + pointB * t;
  return lastPosition;
}

Vector3 GenericStrightFunction::GetPointPorLength(float length) {
  actualProportion = totalLength > 0.0f ? length / totalLength : 0.0f;
  lastPosition = pointA * (1.0f - actualProportion) + pointB * actualProportion;
  return lastPosition;
}

void GenericStrightFunction::UpdateUntilEnd(float time) {
  if (!endState || totalLength > actualLength) {
    amount = time;
    const float sum = actualLength + time;
    // From 9 of 10, a step of 3 makes 12: the end is flagged and the length held at 10.
    if (sum > totalLength) endState = true;
    actualLength = sum < totalLength ? sum : totalLength;
  }
  if (actualLength < totalLength) endState = false;
}

void GenericStrightFunction::Update(float time) {
  actualLength += time;
  // Loops one unit early: on a length of 10, passing 9 starts again at 0.
  if (actualLength > totalLength - 1.0f) {
    actualLength = 0.0f;
    endState = false;
  }
}

void GenericStrightFunction::Restart() {
  actualLength = 0.0f;
  endState = false;
}

}  // namespace QVX::Armory
