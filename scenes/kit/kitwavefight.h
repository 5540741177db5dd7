#pragma once
// The autopilot's fight in the wave arena, played through the player's own inputs: the
// look axes turn the hero toward the nearest living enemy, the trigger is held once the
// sights are on it, and an empty weapon is put away for the next one on the wheel.
namespace QVX::Armory {
class MainCharacter;
}

namespace scenes {

// One frame of the fight; the runner's input for this frame is set here.
void KitWaveFightFrame(QVX::Armory::MainCharacter& hero);
// Lets go of the trigger and the look axes.
void EndKitWaveFight();

}  // namespace scenes
