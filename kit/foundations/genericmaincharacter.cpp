/*
 * Publishes each character without AI in GenericSingleton before its UpdateExtended runs, so that
 * hook already finds it there.
 */
#include "kit/foundations/genericmaincharacter.h"

namespace QVX::Generic {

engine::Handle<GenericMainCharacter> GenericMainCharacter::GenericSingleton;

void GenericMainCharacter::Update() {
  if (!AIEnabled()) GenericSingleton.Reset(this);
  UpdateExtended();
}

}  // namespace QVX::Generic
