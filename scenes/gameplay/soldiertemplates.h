#pragma once
// The enemy soldiers' templates: the paratroopers "InitialCharacter1".."InitialCharacter6"
// that jump from the helicopter, the soldiers "Character1".."Character3" they become
// (rifle, submachine gun, shotgun) with their hit boxes, and the soldier side of the
// combat scene's pools: bullets, grenades, the missile and the effects.
class Poolmanager;

namespace engine {
class GameObject;
}

namespace scenes {

inline constexpr int kSoldierKinds = 3;

void RegisterSoldierTemplates();
// Builds soldier `kind` (0..kSoldierKinds - 1; others build the first) on `root`.
void BuildSoldierOfKind(engine::GameObject& root, int kind);
// Fills the soldiers' pool indexes that the scene has not authored otherwise.
void AuthorSoldierPools(Poolmanager& pools);

}  // namespace scenes
