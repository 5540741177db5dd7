#pragma once
// Spreads the working-state checks of a handler's objects over frames: each Step hands
// a window of at most `jumpForGenericObjectCounter` objects to HandleWorkingState (all
// of them on the first frame, or while `forceNoJumpForGenericObject` is set), and the
// window moves on by one slice per frame, wrapping at the end of the list.
#include <functional>
#include <vector>

#include "kit/foundations/genericobjectbase.h"

namespace QVX::Generic {

class WorkingStateWindow {
 public:
  int jumpForGenericObjectCounter = 10;
  int actualGenericObjectCounter = 0;
  bool firstTime = true;
  bool forceNoJumpForGenericObject = false;

  void Register(GenericObjectBase* object);
  // One frame's window; `after` runs on each object right after its check.
  void Step(const std::function<void(GenericObjectBase&)>& after = {});
  int Count() const { return static_cast<int>(objects_.size()); }
  GenericObjectBase* At(int index) const;  // null when out of range or destroyed

 private:
  std::vector<engine::Handle<GenericObjectBase>> objects_;
};

}  // namespace QVX::Generic
