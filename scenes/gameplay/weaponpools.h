#pragma once
// The combat scene's pools of the player's explosives and their blasts, and the effects
// the guns leave: bullet holes, impact particles, blood, shells and muzzle flashes.
namespace scenes {

inline constexpr const char* kBulletholeTemplate = "Bullethole";
inline constexpr const char* kImpactTemplate = "Impactparticles";
inline constexpr const char* kBloodTemplate = "Bloodsplash";
inline constexpr const char* kShellTemplate = "Bulletshell";

void RegisterWeaponTemplates();
// The pool manager with every pool of the player's weapons; the soldiers' pools are
// theirs to fill.
void BuildWeaponPools();

}  // namespace scenes
