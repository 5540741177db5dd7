/*
 * Start fills the model list through the subclass, fits the wheel rotators and then runs one step
 * itself, so a single model is already picked before the first Update. Later steps go through
 * HandleAll too, which turns keys and button flags into an index and switches each live model on
 * or off by it.
 */
#include "kit/foundations/modelshowroom.h"

#include "kit/foundations/basicfunctions.h"
#include "kit/foundations/showroomrotator.h"
#include "platform/input/input.h"

namespace QVX::Generic {

void ModelShowroom::Start() {
  CollectModels();
  if (SpinsWheels())
    for (const engine::Handle<engine::GameObject>& model : models)
      if (engine::GameObject* m = model.Get())
        for (const char* wheel : WHEEL_NAMES) AddRotatorToWheelByName(&m->GetTransform(), wheel);
  HandleAll(0.0f);
}

void ModelShowroom::HandleAll(float /*cameraSpeed*/) {
  // A key and a button pressed together still make one step, and left and right in the same frame
  // cancel out.
  if (engine::Input::GetKeyDown(engine::KeyCode::A) || toLeft) --shownIndex;
  if (engine::Input::GetKeyDown(engine::KeyCode::D) || toRight) ++shownIndex;
  // Cleared before the empty check, so a request made while there are no models does not step
  // later.
  toLeft = toRight = false;
  const int count = static_cast<int>(models.size());
  if (count == 0) {
    shownIndex = 0;  // nothing to show and nowhere to step
    return;
  }
  // With three models, left from 0 gives -1 and lands on 2; right from 2 gives 3 and lands on 0.
  if (shownIndex < 0) shownIndex = count - 1;
  if (shownIndex > count - 1) shownIndex = 0;
  for (int i = 0; i < count; ++i)
    if (engine::GameObject* model = models[static_cast<size_t>(i)].Get()) model->SetActive(i == shownIndex);
}

engine::Transform* ModelShowroom::GetTransformInChildsByName(engine::Transform* mainTransform, std::string_view name) {
  return QVX::Basics::BasicFunctions::GetTransformInChildsByName(mainTransform, name);
}

void ModelShowroom::AddRotatorToWheelByName(engine::Transform* vehicleTransform, std::string_view name) {
  engine::Transform* part = GetTransformInChildsByName(vehicleTransform, name);
  if (!part) return;
  part->GetGameObject().AddComponent<ShowroomRotator>();
  part->GetGameObject().GetComponent<ShowroomRotator>()->rotationVector = WHEEL_SPIN;
}

void ModelShowroom::AppendChildren(const engine::Handle<engine::GameObject>& container) {
  if (engine::GameObject* parent = container.Get())
    for (engine::Transform* child : parent->GetTransform().Children()) models.emplace_back(&child->GetGameObject());
}

}  // namespace QVX::Generic
