#pragma once
// The tour's explosives stage in the demo level, played as a person would: walk ahead
// over the ammunition box, stop, raise the grenade launcher and throw one grenade onto
// the far ground, where it sets off the mine chain and the oil barrel; wait for the
// barrel to burn out and blow. Whoever plays, it counts the pickups taken and the
// explosions (kit_pickups, kit_explosions).
namespace QVX::Armory {
class MainCharacter;
}

namespace scenes {

void ResetKitPropsTour();
// Starts the stage.
void BeginKitExplosives();
// One frame of the stage; true once it is over.
bool KitExplosivesFrame(QVX::Armory::MainCharacter& hero);
// Counts and reports what the level's props did this frame.
void WatchKitProps();

}  // namespace scenes
