#pragma once
// The solo first-person player: a character controller body with its look camera, the
// hand camera holding the weapon root and the gun slots, the grenade hand, the
// last-kill bullet camera, a third-person body per character, the minimap camera and
// its icon, and the sounds.
#include "platform/core/core.h"

namespace scenes {

inline constexpr const char* kSoloPlayerTemplate = "Soloplayer";
inline constexpr int kPlayerLayer = 9;  // player copies lie where other players' shots reach them
inline constexpr int kPlayerBodyLayer = 8;  // the body the soldiers' bullets hit; it collides with nothing

void RegisterSoloPlayerTemplate();
// Builds the solo player's object tree on `root` (the online body starts from it).
void BuildSoloPlayer(engine::GameObject& root);

}  // namespace scenes
