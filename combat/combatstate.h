#pragma once
// The class-wide state of a level in play: what the player was doing when the last combat
// scene went away (a shot's slow walk, a throw, a reload, a fall, a finger on a stick).
// Scene loads keep every static, and the components that would have cleared these died
// with that scene, so the combat scene clears them once as it loads.
namespace CombatState {

void ResetOnLevelLoad();

}  // namespace CombatState
