#pragma once
// The solo first-person player: a character controller body with its look camera, the
// hand camera holding the weapon root and the gun slots, the grenade hand, the
// last-kill bullet camera, a third-person body per character, the minimap camera and
// its icon, and the sounds.
namespace scenes {

inline constexpr const char* kSoloPlayerTemplate = "Soloplayer";
inline constexpr int kPlayerLayer = 9;  // player copies lie where other players' shots reach them
inline constexpr int kPlayerBodyLayer = 8;  // the body the soldiers' bullets hit; it collides with nothing

void RegisterSoloPlayerTemplate();

}  // namespace scenes
