/*
 * Writes the key's state to the listed objects every frame, so a change made to them elsewhere
 * lasts only until the next Update.
 */
#include "kit/foundations/genericgameobjectactivator.h"

#include "platform/input/input.h"

namespace QVX::Generic {

void GenericGameObjectActivator::SetAll(bool on) {
  for (const auto& handle : gameobjectsToActivateList)
    if (engine::GameObject* o = handle.Get()) o->SetActive(on);
}

void GenericGameObjectActivator::Update() { SetAll(engine::Input::GetKey(engine::KeyCode::F)); }

}  // namespace QVX::Generic
