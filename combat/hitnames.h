#pragma once
// The scene vocabulary the guns and blasts read on what they hit.
#include <string_view>

namespace Hitnames {
inline constexpr std::string_view Head = "Head";          // tag of a head collider that takes no damage
inline constexpr std::string_view HitBox = "HitBox";      // tag of a ground soldier's hit box
inline constexpr std::string_view AIhitbox = "AIhitbox";  // tag of a paratrooper's hit box
inline constexpr std::string_view Untagged = "Untagged";  // walls and ground: bullet holes
inline constexpr std::string_view NeckHead = "NeckHead";  // a soldier's neck hit box
// A neck hit box that has already counted its headshot.
inline constexpr std::string_view NeckHeadshot = "NeckHeadshot";
inline constexpr int PlayerLayer = 9;  // another player's copy
inline constexpr int PlayerLayer2 = 10;

// Blasts find soldiers by their neck hit box, whether or not it has counted a headshot.
inline bool IsNeck(std::string_view name) { return name == NeckHead || name == NeckHeadshot; }
}  // namespace Hitnames
