#include "kit/foundations/workingstatewindow.h"

#include <algorithm>

namespace QVX::Generic {

void WorkingStateWindow::Register(GenericObjectBase* object) {
  if (object) objects_.emplace_back(object);
}

GenericObjectBase* WorkingStateWindow::At(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return objects_[static_cast<size_t>(index)].Get();
}

void WorkingStateWindow::Step(const std::function<void(GenericObjectBase&)>& after) {
  const int jump = std::max(1, jumpForGenericObjectCounter);
  const bool all = firstTime || forceNoJumpForGenericObject;
  const int start = all ? 0 : actualGenericObjectCounter * jump;
  size_t i = static_cast<size_t>(std::max(0, start));
  // The end moves in as destroyed objects leave, so the one that slides into a freed
  // place is handled in the same pass.
  auto end = [&] { return all ? objects_.size() : std::min(objects_.size(), static_cast<size_t>(start + jump)); };
  while (i < end()) {
    GenericObjectBase* object = objects_[i].Get();
    if (!object) {
      objects_.erase(objects_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    object->HandleWorkingState();
    if (after) after(*object);
    ++i;
  }
  ++actualGenericObjectCounter;
  if (static_cast<size_t>(jump) * static_cast<size_t>(actualGenericObjectCounter) >= objects_.size())
    actualGenericObjectCounter = 0;
  firstTime = false;
}

}  // namespace QVX::Generic
