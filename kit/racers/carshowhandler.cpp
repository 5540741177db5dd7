/*
 * Feeds the sports car container's children to the shared showroom.
 */
#include "kit/racers/carshowhandler.h"

namespace QVX::Racers {

void CarShowHandler::CollectModels() {
  AppendChildren(SportCars_Container);
}

}  // namespace QVX::Racers
