#pragma once
// The "Menu" scene: the main menu, character selection, the gun shop with its grenade
// and launcher shop, the mission grid, the mode, zone and settings pages, and the
// loading bar into the combat scene.
namespace scenes {

void BuildMenuScene();

}  // namespace scenes
