#pragma once
// Skid marks as one mesh: a ring of maxMarks sections reused oldest first, each joined
// by a quad to the section before it while that one is still in the ring.
#include <vector>

#include "kit/garage/skidmarksection.h"
#include "platform/core/core.h"

namespace QVX::Garage {

class Skidmark : public engine::Behaviour {
 public:
  float markWidth = 0.2f;
  float groundOffset = 0.02f;
  float minDistance = 0.1f;
  int maxMarks = 1024;
  int indexShift = 0;
  int numMarks = 0;
  std::vector<SkidMarkSection> skidmarks;
  bool updated = false;

  void Awake() override;
  void LateUpdate() override;

  // A mark after lastIndex (-1: a new strip); its number, or lastIndex when it is too
  // close to the one before, or -1 for a negative intensity.
  int AddSkidMark(const engine::Vector3& pos, const engine::Vector3& normal, float intensity, int lastIndex);
  // The section of a mark still in the ring; null for -1 or a mark already reused.
  const SkidMarkSection* Section(int mark) const;
  void RebuildMesh();
};

}  // namespace QVX::Garage
