#pragma once
// The rig's second range, seen from outside: an orbit camera around a fixed turret
// whose spread barrel leaves bullet holes on the wall ahead (plain surfaces only).
// Drag with the left button to orbit, the wheel to zoom, F to fire a volley.
namespace scenes {

inline constexpr const char* kRigOrbitSceneName = "RigOrbitRange";
inline constexpr int kRigOrbitSceneIndex = 6;

void RegisterRigOrbitTemplates();
void BuildRigOrbitScene();

}  // namespace scenes
