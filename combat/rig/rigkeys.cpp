/*
 * Each movement query runs one key test, held or released, over the letters and, where asked, the
 * arrows, and stops at the first key that passes.
 */
#include "combat/rig/rigkeys.h"

using namespace engine;

namespace rig {

namespace {

constexpr KeyCode kLetters[] = {KeyCode::W, KeyCode::A, KeyCode::S, KeyCode::D};
constexpr KeyCode kArrows[] = {KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::LeftArrow, KeyCode::RightArrow};

template <class Test>
bool Any(Test test, bool arrows) {
  for (KeyCode k : kLetters)
    if (test(k)) return true;
  if (arrows)
    for (KeyCode k : kArrows)
      if (test(k)) return true;
  return false;
}

}  // namespace

bool MovementKeyHeld() { return Any(Input::GetKey, true); }
bool MovementKeyReleased() { return Any(Input::GetKeyUp, true); }
bool LetterMoveHeld() { return Any(Input::GetKey, false); }
bool LetterMoveReleased() { return Any(Input::GetKeyUp, false); }

bool NumberPressed(int n) {
  // The range check comes first, so AlphaKey and KeypadKey only receive 0 to 9; -1 or 10 gives
  // false.
  return n >= 0 && n <= 9 && (Input::GetKeyDown(AlphaKey(n)) || Input::GetKeyDown(KeypadKey(n)));
}

}  // namespace rig
