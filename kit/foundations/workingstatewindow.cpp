/*
 * Keeps handles to the registered objects and lets StepFrameWindow choose which of them are
 * checked in a frame.
 */
#include "kit/foundations/workingstatewindow.h"

#include "kit/foundations/framewindow.h"

namespace QVX::Generic {

void WorkingStateWindow::Register(GenericObjectBase* object) {
  // Null is dropped, but an object registered twice gets two entries.
  if (object) objects_.emplace_back(object);
}

GenericObjectBase* WorkingStateWindow::At(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return objects_[static_cast<size_t>(index)].Get();
}

void WorkingStateWindow::Step(const std::function<void(GenericObjectBase&)>& after) {
  StepFrameWindow(objects_, jumpForGenericObjectCounter, actualGenericObjectCounter,
                  firstTime || forceNoJumpForGenericObject, [&](GenericObjectBase& object) {
                    object.HandleWorkingState();
                    if (after) after(object);
                  });
  // Cleared even when the list was empty, so objects registered later wait for their window.
  firstTime = false;
}

}  // namespace QVX::Generic
