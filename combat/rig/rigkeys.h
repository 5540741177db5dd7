#pragma once
// The rig's keyboard vocabulary: the movement keys and the number keys.
#include "platform/input/input.h"

namespace rig {

// W, A, S, D or an arrow key.
bool MovementKeyHeld();
bool MovementKeyReleased();
// W, A, S or D only (the zoomed rules leave the arrows out).
bool LetterMoveHeld();
bool LetterMoveReleased();
// Number key n (0..9) of the main row or the keypad pressed this frame.
bool NumberPressed(int n);

}  // namespace rig
