#pragma once
// The pointer's visibility and lock, as the game sets them for the current engine.
#include "platform/core/service.h"

namespace engine {

class Engine;

enum class CursorLockMode { None, Locked, Confined };

class Cursor : public EngineService {
 public:
  explicit Cursor(Engine& /*engine*/) {}

  static bool Visible();
  static void SetVisible(bool visible);
  static CursorLockMode LockState();
  static void SetLockState(CursorLockMode mode);

 private:
  static Cursor& Get();
  bool visible_ = true;
  CursorLockMode lock_ = CursorLockMode::None;
};

}  // namespace engine
