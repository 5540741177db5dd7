/*
 * Gathers the showroom's models from its three containers in a fixed order.
 */
#include "kit/sedans/carshowhandler.h"

namespace QVX::Sedans {

void CarShowHandler::CollectModels() {
  for (const auto* container : {&Vehicle_4x4_Container, &Vehicle_Car_Container, &Vehicle_Van_Container})
    AppendChildren(*container);
}

}  // namespace QVX::Sedans
