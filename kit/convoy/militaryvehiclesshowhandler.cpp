/*
 * Fills the showroom's model list from three containers; the loop order fixes their order in it.
 */
#include "kit/convoy/militaryvehiclesshowhandler.h"

namespace QVX::Convoy {

void MilitaryVehiclesShowHandler::CollectModels() {
  for (const auto* container : {&Bikes_Container, &Planes_Container, &Quads_Container}) AppendChildren(*container);
}

}  // namespace QVX::Convoy
