/*
 * Turns key points into a list of curve samples and moves a position along it. AddPoint collects
 * points and, with `close`, runs Build, which has Solve work out the cubics and then samples each
 * one. The walking methods only move actualLength, counted in sample indices; GetPoint turns such
 * a position into a sample. Breaking a point limit empties the path and blocks AddPoint until
 * Clear.
 */
#include "kit/foundations/genericsplinefunction.h"

#include <string>

#include "platform/core/log.h"
#include "platform/core/random.h"

namespace QVX::Generic {

using engine::Vector3;

namespace {
// Never shrinks a list, so entries past the current count can be left over from a longer spline;
// loops must go by the counts, not by size().
template <class T>
void Fit(std::vector<T>& list, int size) {
  if (list.size() < static_cast<size_t>(size)) list.resize(static_cast<size_t>(size));
}
}  // namespace

GenericSplineFunction::GenericSplineFunction() : work_(std::make_unique<Work>()) {
  pos_cubic_ = work_->C.data();
  initializeCubics = false;
}

// 100 steps give a multiplier of 0.1, or 0.001 segments per time unit, the same as 400 steps with
// 0.4.
GenericSplineFunction::GenericSplineFunction(int steps) : GenericSplineFunction() {
  intermediateSteps = steps;
  // Keeps the walking speed in segments per time unit independent of the sampling.
  extraMultiplier = static_cast<float>(steps) * 0.4f / 400.0f;
}

GenericSplineFunction::GenericSplineFunction(int steps, float multiplier) : GenericSplineFunction() {
  intermediateSteps = steps;
  extraMultiplier = multiplier;
}

void GenericSplineFunction::AddPoint(const Vector3& point, bool close) {
  if (refused_) return;
  if (keyPointCount >= MAX_KEYPOINTS) {
    engine::Debug::LogError("GenericSplineFunction: no room for more than " + std::to_string(MAX_KEYPOINTS) +
                            " key points; the spline is unusable until Clear");
    Refuse();
    return;
  }
  Fit(work_->keyPointVector, keyPointCount + 1);
  work_->keyPointVector[static_cast<size_t>(keyPointCount)] = point;
  ++keyPointCount;
  if (close) Build();
}

void GenericSplineFunction::Clear() {
  keyPointCount = 0;
  refused_ = false;
}

void GenericSplineFunction::Restart() {
  actualLength = 0.0f;
  endState = false;
}

void GenericSplineFunction::Refuse() {
  refused_ = true;
  pathVector_.clear();
  pathCount = 0;
  totalLength = -1;
}

void GenericSplineFunction::Build() {
  pathVector_.clear();
  pathCount = 0;
  if (keyPointCount < 2) {
    totalLength = -1;
    return;
  }
  if (keyPointCount > MAX_CUBICS) {
    engine::Debug::LogError("GenericSplineFunction: a build takes at most " + std::to_string(MAX_CUBICS) +
                            " key points, not " + std::to_string(keyPointCount) +
                            "; the spline is unusable until Clear");
    Refuse();
    return;
  }
  const int n = keyPointCount - 1;
  Fit(work_->positions, keyPointCount);
  for (auto* list : {&work_->gamma, &work_->delta, &work_->D}) Fit(*list, n + 1);
  Fit(work_->C, n);
  for (int i = 0; i < keyPointCount; ++i) work_->positions[static_cast<size_t>(i)] = work_->keyPointVector[static_cast<size_t>(i)];
  Solve(n);
  if (intermediateSteps > 0) pathVector_.reserve(static_cast<size_t>(n) * static_cast<size_t>(intermediateSteps));
  // Both ends of each segment are sampled, so the joint of two segments appears twice.
  const float divisor = intermediateSteps > 1 ? static_cast<float>(intermediateSteps - 1) : 1.0f;
  // Two segments at 5 steps each use k = 0, 0.25, 0.5, 0.75 and 1: 10 samples, totalLength 9, with
  // samples 4 and 5 at the same point.
  for (int i = 0; i < n; ++i) {
    const Cubic& cubic = pos_cubic_[i];
    for (int s = 0; s < intermediateSteps; ++s) {
      k = intermediateSteps > 1 ? static_cast<float>(s) / divisor : 0.0f;
      pathVector_.push_back(cubic.GetPointOnSpline(k));
      ++pathCount;
    }
  }
  totalLength = pathCount - 1;
}

// Finds the slope D at each key point so that neighbouring cubics meet with equal slope and
// curvature, with no curvature at the two ends. A forward pass fills gamma and delta, a backward
// pass gives D. Needs n >= 1. For points 0 and 10 on one axis, delta is 15 and 10, both slopes are
// 10, and c and d become 0: a straight line.
void GenericSplineFunction::Solve(int n) {
  auto& x = work_->positions;
  auto& gamma = work_->gamma;
  auto& delta = work_->delta;
  auto& D = work_->D;
  auto at = [](int i) { return static_cast<size_t>(i); };
  gamma[0] = Vector3(0.5f);
  for (int i = 1; i < n; ++i) gamma[at(i)] = Vector3(1.0f) / (Vector3(4.0f) - gamma[at(i - 1)]);
  gamma[at(n)] = Vector3(1.0f) / (Vector3(2.0f) - gamma[at(n - 1)]);

  delta[0] = 3.0f * (x[1] - x[0]) * gamma[0];
  for (int i = 1; i < n; ++i) delta[at(i)] = (3.0f * (x[at(i + 1)] - x[at(i - 1)]) - delta[at(i - 1)]) * gamma[at(i)];
  delta[at(n)] = (3.0f * (x[at(n)] - x[at(n - 1)]) - delta[at(n - 1)]) * gamma[at(n)];

  D[at(n)] = delta[at(n)];
  for (int i = n - 1; i >= 0; --i) D[at(i)] = delta[at(i)] - gamma[at(i)] * D[at(i + 1)];

  for (int i = 0; i < n; ++i) {
    Cubic& c = work_->C[at(i)];
    c.a = x[at(i)];
    c.b = D[at(i)];
    c.c = 3.0f * (x[at(i + 1)] - x[at(i)]) - 2.0f * D[at(i)] - D[at(i + 1)];
    c.d = 2.0f * (x[at(i)] - x[at(i + 1)]) + D[at(i)] + D[at(i + 1)];
  }
  // Build may have resized C and so moved its storage; the pointer must be taken again before
  // sampling.
  pos_cubic_ = work_->C.data();
}

// 7.9 gives sample 7 and -0.5 gives sample 0; a position off the path, or NaN, repeats the last
// sample handed out.
Vector3 GenericSplineFunction::GetPoint(float length) {
  // Compared as floats first so that no out-of-range value is ever turned into an int.
  if (!(length > -1.0f) || length >= static_cast<float>(pathCount) || length >= static_cast<float>(totalLength) + 1.0f)
    return lastValue;
  intLength = static_cast<int>(length);  // truncates toward zero
  if (intLength < 0 || intLength > totalLength || intLength >= pathCount) return lastValue;
  lastValue = pathVector_[static_cast<size_t>(intLength)];
  return lastValue;
}

float GenericSplineFunction::GetLengthProportion() const {
  return totalLength > 0 ? actualLength / static_cast<float>(totalLength) : 0.0f;
}

void GenericSplineFunction::ForceEnd() {
  endState = true;
  actualLength = static_cast<float>(totalLength);
}

// Arriving exactly at totalLength does not end the walk, only passing it does: from 8.8 on a
// length of 9, a step of 0.4 is cut back to 9 and sets endState.
void GenericSplineFunction::UpdateUntilEnd(float time) {
  if (!endState) {
    actualSum = extraMultiplier * time;
    actualLength += actualSum;
    if (actualLength > static_cast<float>(totalLength)) {
      actualLength = static_cast<float>(totalLength);
      endState = true;
    }
  }
  // A walk put back to 0 from outside runs again.
  if (actualLength == 0.0f) endState = false;
}

void GenericSplineFunction::Update(float time) {
  actualLength += extraMultiplier * time;
  if (actualLength > static_cast<float>(totalLength - 1)) {
    actualLength = 0.0f;
    endState = false;
  }
}

void GenericSplineFunction::SetAleatLength() {
  actualLength = static_cast<float>(totalLength) * static_cast<float>(engine::Random::RangeInt(0, 1000)) / 1000.0f;
}

}  // namespace QVX::Generic
