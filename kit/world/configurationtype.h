#pragma once
// The save game record: one value per line of the save game file.
#include <array>
#include <cstdint>
#include <string>

#include "kit/world/basicdefines.h"

namespace QVX::Questline {

struct ConfigurationType {
  int32_t playerMoney = 0;
  int32_t distanceRecord = 0;
  int32_t placeHolder_1 = 0;
  int32_t placeHolder_2 = 0;
  int32_t placeHolder_3 = 0;
  int32_t placeHolder_4 = 0;
  int32_t placeHolder_5 = 0;
  int32_t placeHolder_6 = 0;
  int32_t placeHolder_7 = 0;
  int32_t placeHolder_8 = 0;
  int32_t placeHolder_9 = 0;
  std::array<int32_t, BasicDefines::MAX_ITEMS_TO_SAVE> listOfItemsToUnlock{};
  std::string lastLoadedScene;
  int32_t lastLoadedStartingPoint = -1;
};

}  // namespace QVX::Questline
