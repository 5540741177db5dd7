#pragma once
// The kit's player settings as one record. Only the look sensitivities are used; cash,
// the reserved numbers and the unlock flags are carried through the file unchanged.
#include <array>
#include <cstdint>

#include "kit/combat/basicdefines.h"

namespace QVX::Armory {

struct ConfigParameters {
  static constexpr int PLACEHOLDERS = 18;

  int32_t actualTotalCash = 0;
  float actualXSensitibity = 2.0f;
  float actualYSensitibity = 2.0f;
  std::array<int32_t, PLACEHOLDERS> placeholders{};  // placeholder1 ... placeholder18
  std::array<int32_t, BasicDefines::MAX_SAVED_STAGES> listOfUnlockedStages{};
  std::array<int32_t, BasicDefines::MAX_SAVED_WEAPONS> listOfUnlockedWeapons{};
};

}  // namespace QVX::Armory
