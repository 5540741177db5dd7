#pragma once
// "2-GamePlay", the combat scene: its map with the navigation mesh built from it, the
// HUD, the match handler that creates the solo player, the level start points and the
// helicopter.
namespace scenes {

void BuildGameplayScene();
// The templates the combat scene instantiates, with their clips and sprites.
void RegisterGameplayTemplates();

}  // namespace scenes
