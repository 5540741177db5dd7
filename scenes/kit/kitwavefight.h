#pragma once
// The autopilot's fight in the wave arena, played through the player's own inputs: the
// look axes turn the hero toward the nearest living enemy, the trigger is held once the
// sights are on it, and an empty weapon is put away for the next one on the wheel.
#include "platform/core/mathf.h"

namespace engine {
class Transform;
}
namespace QVX::Armory {
class MainCharacter;
}

namespace scenes {

// One frame of the fight; the runner's input for this frame is set here.
void KitWaveFightFrame(QVX::Armory::MainCharacter& hero);
// Turns the hero's body and eyes toward `at` through the look axes, at a quick hand's
// rate; the degrees still to turn.
float TurnKitHeroToward(const QVX::Armory::MainCharacter& hero, const engine::Transform& eyes,
                        const engine::Vector3& at);
// The weapon in hand is up and ready to fire, as the player sees it.
bool KitWeaponReady(const QVX::Armory::MainCharacter& hero);
// Forgets the enemy in the sights (a new run).
void ResetKitWaveFight();
// Lets go of the trigger and the look axes.
void EndKitWaveFight();

}  // namespace scenes
