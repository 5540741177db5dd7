#pragma once
// The authored values of the "Menu" scene: prices, stats and pack sizes. Prices are in
// earned cash; a first run starts with the welcome gift.
#include <string>
#include <vector>

#include "combat/levelcount.h"
#include "menus/upgradepage.h"

namespace scenes::menu {

struct GunValues {
  std::string name;
  int price;
  Upgradepage::Weapons stats;  // display only
};

struct PackValues {
  int price;
  int size;
};

// Gun number i arms gameplay's gun slot i; slot 15 there is the rocket launcher, which
// the shop sells as rounds, so the shop offers guns 0 to 14.
inline const std::vector<GunValues> kGuns = {
    {"Pistol", 0, {20, 15, 12}},        {"Uzi", 300, {30, 12, 30}},         {"Shotgun", 800, {45, 40, 8}},
    {"MP5", 1500, {40, 18, 30}},        {"AK47", 2500, {55, 25, 30}},       {"M4", 4000, {60, 27, 30}},
    {"SCAR", 6000, {65, 30, 25}},       {"FAMAS", 8000, {68, 28, 25}},      {"G36", 10000, {70, 32, 30}},
    {"AUG", 13000, {74, 33, 30}},       {"M249", 16000, {78, 30, 100}},     {"Dragunov", 20000, {82, 70, 10}},
    {"AWM", 25000, {90, 95, 5}},        {"Barrett", 30000, {95, 100, 5}},   {"Minigun", 40000, {100, 35, 200}},
};

// Six characters, matching the six bodies of gameplay.
inline const std::vector<int> kCharacterPrices = {0, 500, 2000, 4000, 7000, 10000};

inline const std::vector<PackValues> kGrenadePacks = {{200, 2}, {500, 6}, {900, 12}};
inline const std::vector<PackValues> kLauncherPacks = {{300, 1}, {700, 3}, {1200, 6}};

// The three online worlds (rooms of 20, 50 and 100): entry fee and winner's prize.
struct WorldValues {
  int fee;
  int prize;
};
inline const std::vector<WorldValues> kWorlds = {{500, 1000}, {1000, 2500}, {2000, 5000}};

// One mission button per solo level.
inline constexpr int kMissionButtons = kLevelCount;
inline constexpr int kZones = 3;

}  // namespace scenes::menu
