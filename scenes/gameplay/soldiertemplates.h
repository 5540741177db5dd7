#pragma once
// The enemy soldiers' templates: the paratroopers "InitialCharacter1".."InitialCharacter6"
// that jump from the helicopter, the soldiers "Character1".."Character3" they become
// (rifle, submachine gun, shotgun) with their hit boxes, and the soldier side of the
// combat scene's pools: bullets, grenades, the missile and the effects.
class Poolmanager;

namespace scenes {

inline constexpr int kSoldierKinds = 3;

void RegisterSoldierTemplates();
// Fills the soldiers' pool indexes that the scene has not authored otherwise.
void AuthorSoldierPools(Poolmanager& pools);

}  // namespace scenes
