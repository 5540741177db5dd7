#pragma once
// The car's follow camera: the kit's vehicle camera as it is.
#include "kit/foundations/genericvehiclecamera.h"

namespace QVX::Garage {

class CarCamera : public QVX::Generic::GenericVehicleCamera {};

}  // namespace QVX::Garage
