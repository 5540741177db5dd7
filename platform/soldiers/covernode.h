#pragma once
// A cover point of the scene: where a soldier can stand (or crouch, behind low cover)
// out of a threat's sight. One soldier holds a node at a time.
#include "platform/core/core.h"

namespace soldiers {

class CoverNode : public engine::Behaviour {
 public:
  bool Isshort = false;  // low cover: the soldier crouches behind it

  // Height above the node of the eyes it hides: crouched behind low cover, else standing.
  float HiddenHeight() const { return Isshort ? 0.9f : 1.6f; }

  bool IsFree(const engine::Component* asker) const { return !holder_ || holder_.Get() == asker; }
  void Claim(engine::Component& holder) { holder_ = &holder; }
  void Release(const engine::Component& holder) {
    if (holder_.Get() == &holder) holder_.Reset();
  }

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Handle<engine::Component> holder_;
};

}  // namespace soldiers
