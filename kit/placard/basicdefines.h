#pragma once
// The video counter package's constants.
namespace QVX::Placard::BasicDefines {
inline constexpr const char* VERSION = "0.0.3.6";
inline constexpr bool ADVERTISING_ENABLED = true;
inline constexpr float TIME_PERIOD_TO_SHOW_ADVERTISING = 180.0f;  // seconds
}  // namespace QVX::Placard::BasicDefines
