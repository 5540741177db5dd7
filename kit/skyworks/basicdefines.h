#pragma once
// The air vehicle package's constants.
namespace QVX::Skyworks::BasicDefines {
inline constexpr const char* VERSION = "0.0.3.6";
}  // namespace QVX::Skyworks::BasicDefines
