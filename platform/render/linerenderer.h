#pragma once
// A polyline through a list of positions.
#include <vector>

#include "platform/core/mathf.h"
#include "platform/render/renderer.h"

namespace engine {

class LineRenderer : public Renderer {
 public:
  int PositionCount() const { return static_cast<int>(positions_.size()); }
  void SetPositionCount(int count);  // new positions start at the origin
  // An index outside the list logs an error and changes nothing (reads give zero).
  void SetPosition(int index, const Vector3& position);
  Vector3 GetPosition(int index) const;
  void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }
  const std::vector<Vector3>& Positions() const { return positions_; }

 private:
  bool InRange(int index) const;
  std::vector<Vector3> positions_;
};

}  // namespace engine
