#pragma once
// What an input driver needs to play the combat scene as a person would: the names of
// the HUD's buttons (tap them through the UI layer) and where the touch areas lie on
// the screen (touch them through the input layer). Held buttons act from the frame a
// finger goes down on them until it lifts, so a driver holds them with a touch; a tap
// presses and releases within one frame.
#include <string_view>

#include "platform/core/mathf.h"
#include "platform/ui/rect.h"

namespace scenes::gameplaycontrols {

// ---- ground controls ----
inline constexpr const char* kJoystick = "Joystick";          // drag to walk
inline constexpr const char* kFireButton = "Firebutton";      // held: fires
inline constexpr const char* kJumpButton = "Jumpbutton";      // held: jumps on the ground; stands up while crouching
inline constexpr const char* kAimButton = "Aimbutton";        // tap: aim on / off
inline constexpr const char* kCrouchButton = "Crouchbutton";  // tap: crouch / stand up
inline constexpr const char* kGrenadeButton = "Grenadebutton";
inline constexpr const char* kLauncherButton = "Launcherbutton";
inline constexpr const char* kWeaponButton = "Weaponbutton";
inline constexpr const char* kPauseButton = "Pausebutton";
inline constexpr const char* kMoreGamesButton = "Moregamesbutton";
// ---- in the helicopter and the skydive ----
inline constexpr const char* kChopperJumpButton = "Chopperjumpbutton";  // tap: jump
inline constexpr const char* kParachuteButton = "Parachutebutton";      // tap: open the parachute
inline constexpr const char* kFlyJoystick = "Flyjoystick";              // drag to steer the fall
inline constexpr const char* kFlyJoystickKnob = "Joystickcircle";
// ---- waiting area of a match ----
inline constexpr const char* kWaitingJoystick = "Joystick_Waiting";
// ---- pages ----
inline constexpr const char* kResumeButton = "Resumebutton";          // pause page
inline constexpr const char* kPauseHomeButton = "Pausehomebutton";    // pause page
inline constexpr const char* kSensitivitySlider = "Sensitivityslider";  // pause page
inline constexpr const char* kWatchVideoButton = "Watchvideobutton";  // resume offer
inline constexpr const char* kHomeButton = "Homebutton";              // level result
inline constexpr const char* kNextButton = "Nextbutton";              // level result: NEXT or RETRY
inline constexpr const char* kRewardVideoButton = "Rewardvideobutton";  // level result
inline constexpr const char* kMatchHomeButton = "M_Homebutton";       // match result

// The ground stick's background on the screen (pixels from the lower left); an empty
// rect while the stick is hidden or absent. Its centre is the stick at rest.
engine::Rect JoystickRect();
// The skydive stick's background on the screen, as JoystickRect.
engine::Rect FlyJoystickRect();
// A point from which a drag turns the view and touches no control.
engine::Vector2 LookPoint();
// The centre of an active HUD widget on the screen; false when there is none.
bool WidgetCenter(std::string_view name, engine::Vector2& centre);

}  // namespace scenes::gameplaycontrols
