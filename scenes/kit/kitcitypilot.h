#pragma once
// The kit autopilot's city road, played through the screen as a person would: the kit
// menu's city button, a walk along the first block's sidewalk among the pedestrians, a
// burst of fire (they flee), a step into the road in front of a traffic car and in by
// the HUD's "EnterVehicleButton", two blocks east on the on-screen pedals, into the
// back of the next traffic car met (it becomes real), out by the HUD's button, a
// pedestrian shot until one drops money and the money taken, then the city's missions
// (kitcitymissionpilot.h; a run that finds one done already goes straight to them), then
// out of any car, pause and back to the menu, where the run ends. A step of the road that
// lasts two minutes goes home the same way, saying so. It logs the steps that prove the road ("City: entered ...",
// "City: ... made real", "City: money paid ...") and reports traffic_cars (most traffic
// cars riding at once), pedestrians (most out at once), vehicle_entries and kit_money.
#include "platform/input/inputstate.h"

namespace scenes {

void ResetKitCityPilot();
// One frame of the road; true on the frame it is back in the menu.
bool KitCityPilotFrame(engine::InputState& device);
// Watches the city and sets the summary keys, whoever plays; every frame.
void ReportKitCity();

}  // namespace scenes
