#pragma once
// Every scene name the game loads.
namespace SceneNames {
inline constexpr const char* MENU = "Menu";
inline constexpr const char* AdsetupScene = "0_AdManager";
inline constexpr const char* LEVELSELECTION = "Levelselection";  // reserved
inline constexpr const char* WaitingRoom = "WaitingRoom";        // reserved
inline constexpr const char* MAINSCENE = "2-GamePlay";
inline constexpr const char* LOADING = "Loading";                // reserved
inline constexpr const char* LOGIN = "Login_scene";
inline constexpr const char* Extraenvi = "Marimbo_map-2_mod";    // reserved
inline constexpr const char* QUICKTEST = "QuickTest";            // reserved
}  // namespace SceneNames
