/*
 * Edits a list of points in place, with both single-point accessors passing through one bounds
 * check that logs on failure.
 */
#include "platform/render/linerenderer.h"

#include <algorithm>
#include <string>

#include "platform/core/log.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
  // A negative count empties the list. Growing keeps the existing points, and shrinking drops
  // those at the end.
  positions_.resize(static_cast<size_t>(std::max(0, count)), Vector3(0.0f));
}

bool LineRenderer::InRange(int index) const {
  if (index >= 0 && index < PositionCount()) return true;
  Debug::LogError("LineRenderer: position index " + std::to_string(index) + " is out of bounds (count " +
                  std::to_string(PositionCount()) + ")");
  return false;
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
  if (InRange(index)) positions_[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
  return InRange(index) ? positions_[static_cast<size_t>(index)] : Vector3(0.0f);
}

}  // namespace engine
