#include "kit/fieldkit/vehiclemaincharacterpositionhandler.h"

#include <algorithm>

#include "kit/fieldkit/vehiclemaincharacterposition.h"

namespace QVX::Fieldkit {

void VehicleMainCharacterPositionHandler::Add(VehicleMainCharacterPosition* point) {
  if (!point) return;
  VehicleMainCharacterPositionList.emplace_back(point);
  // A point destroyed since it joined sorts first and is passed over by the readers.
  std::stable_sort(VehicleMainCharacterPositionList.begin(), VehicleMainCharacterPositionList.end(),
                   [](const auto& a, const auto& b) {
                     const int ia = a ? a->index : -1;
                     const int ib = b ? b->index : -1;
                     return ia < ib;
                   });
}

}  // namespace QVX::Fieldkit
