/*
 * Resolves the current engine's cursor service on every call, so visibility and lock are kept per
 * engine and the setters just record them.
 */
#include "platform/input/cursor.h"

#include "platform/core/engine.h"

namespace engine {

Cursor& Cursor::Get() { return Engine::Current().Service<Cursor>(); }
bool Cursor::Visible() { return Get().visible_; }
void Cursor::SetVisible(bool visible) { Get().visible_ = visible; }
CursorLockMode Cursor::LockState() { return Get().lock_; }
void Cursor::SetLockState(CursorLockMode mode) { Get().lock_ = mode; }

}  // namespace engine
