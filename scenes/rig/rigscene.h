#pragma once
// The desktop weapon rig's range: a walker with the mouse-look camera and four gun
// children (unarmed, rifle, shotgun, pistol), breakable props, a row of explosive
// barrels, help text, and the effect templates the guns and barrels make.
namespace scenes {

inline constexpr const char* kRigSceneName = "WeaponRig";
inline constexpr int kRigSceneIndex = 5;

void RegisterRigTemplates();
void BuildRigScene();

}  // namespace scenes
