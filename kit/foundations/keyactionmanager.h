#pragma once
// The kit's key bindings, one per scene. Readers take a key from the published manager
// when there is one and their own default key otherwise.
#include "platform/core/core.h"
#include "platform/input/keycode.h"

namespace QVX::Generic {

class KeyActionManager : public engine::Behaviour {
 public:
  static engine::Handle<KeyActionManager> Singleton;

  engine::KeyCode escapeKey = engine::KeyCode::Escape;
  engine::KeyCode returnKey = engine::KeyCode::Return;
  engine::KeyCode restartKey = engine::KeyCode::R;
  engine::KeyCode reloadCharacterKey = engine::KeyCode::E;
  engine::KeyCode actionKey = engine::KeyCode::F;
  engine::KeyCode cameraKey = engine::KeyCode::C;
  engine::KeyCode boostKey = engine::KeyCode::B;
  engine::KeyCode jumpKey = engine::KeyCode::Space;
  engine::KeyCode forwardKey = engine::KeyCode::W;
  engine::KeyCode backwardKey = engine::KeyCode::S;
  engine::KeyCode leftKey = engine::KeyCode::A;
  engine::KeyCode rightKey = engine::KeyCode::D;
  engine::KeyCode runKey = engine::KeyCode::LeftShift;

  void Awake() override { Singleton.Reset(this); }

  // The manager's binding when a manager exists, else the reader's own key.
  static engine::KeyCode KeyOr(engine::KeyCode KeyActionManager::*binding, engine::KeyCode fallback) {
    KeyActionManager* m = Singleton.Get();
    return m ? m->*binding : fallback;
  }
};

}  // namespace QVX::Generic
