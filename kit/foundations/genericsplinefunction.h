#pragma once
// The kit's one curve: a natural cubic spline through key points in 3D, sampled once
// per build into a dense list, then walked by a floating position in sample indices.
// Work space grows to the most key points the spline has held and never shrinks: a
// scene holds many small splines (a HUD's button pops, a city's traffic paths), and a
// rebuild of no more points allocates nothing but the sampled list.
#include <memory>
#include <vector>

#include "platform/core/mathf.h"

namespace QVX::Generic {

class GenericSplineFunction {
 public:
  static constexpr int MAX_KEYPOINTS = 1000;
  static constexpr int MAX_CUBICS = 900;  // a build solves at most this many key points

  struct Cubic {
    engine::Vector3 a{0.0f}, b{0.0f}, c{0.0f}, d{0.0f};
    engine::Vector3 GetPointOnSpline(float u) const { return ((d * u + c) * u + b) * u + a; }
  };

  GenericSplineFunction();
  explicit GenericSplineFunction(int intermediateSteps);
  GenericSplineFunction(int intermediateSteps, float extraMultiplier);

  // Stores a key point; `close` builds the path at once.
  void AddPoint(const engine::Vector3& point, bool close);
  void Clear();    // forgets the key points; the sampled path stays until the next build
  void Restart();  // back to the start, end flag cleared

  engine::Vector3 GetPoint(float length);  // the sample at the truncated index
  engine::Vector3 GetActualPoint() { return GetPoint(actualLength); }
  float GetLengthProportion() const;
  void ForceEnd();
  void UpdateUntilEnd(float time);  // advance, stop at the end
  void Update(float time);          // advance, wrap to the start
  void SetAleatLength();            // a random place along the path

  bool MiddleStatePassed() const { return actualLength > static_cast<float>(totalLength) * 0.5f; }
  bool EndState() const { return endState; }
  int TotalLength() const { return totalLength; }
  void SetTotalLength(int length) { totalLength = length; }
  float ActualLength() const { return actualLength; }
  void SetActualLength(float length) { actualLength = length; }
  bool Usable() const { return !refused_; }

  const std::vector<engine::Vector3>& PathVector() const { return pathVector_; }
  int keyPointCount = 0;
  int pathCount = 0;
  int totalLength = 1000;   // index of the last sample once built
  float actualLength = 0.0f;
  bool endState = false;
  engine::Vector3 lastValue{0.0f};
  int intLength = 0;
  float extraMultiplier = 0.4f;
  float actualSum = 0.0f;
  float k = 0.0f;
  bool initializeCubics = true;
  int intermediateSteps = 400;

 private:
  struct Work {
    std::vector<engine::Vector3> keyPointVector, positions;
    std::vector<engine::Vector3> gamma, delta, D;  // one more than the cubics
    std::vector<Cubic> C;
  };
  void Build();
  void Solve(int n);
  void Refuse();

  std::unique_ptr<Work> work_;
  const Cubic* pos_cubic_ = nullptr;
  std::vector<engine::Vector3> pathVector_;
  bool refused_ = false;  // a limit was broken: unusable until Clear
};

}  // namespace QVX::Generic
