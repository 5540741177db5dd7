#pragma once
// The kit HUD as the playable scenes carry it: the scene widgets the HUD finds by name
// (crosshair, flashes, life and ammunition, the pause page with its two buttons), then
// the HUD object with its own children (bullet-time meter, message lines, the three
// button groups, the sensitivity sliders, the mission panels and the score line). The
// on-foot group holds the button that enters a vehicle, the car and air groups one
// that leaves it.
namespace scenes {
// A scene without a hero on foot (the circuit) gets the pause page and the pause and
// reload buttons only: no action buttons, sliders or mission panels.
enum class KitHudButtons { OnFoot, PauseOnly };
void BuildKitHud(KitHudButtons buttons = KitHudButtons::OnFoot);
}  // namespace scenes
