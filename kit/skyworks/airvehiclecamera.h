#pragma once
// The air vehicles' follow camera: the kit's vehicle camera as it is.
#include "kit/foundations/genericvehiclecamera.h"

namespace QVX::Skyworks {

class AirVehicleCamera : public QVX::Generic::GenericVehicleCamera {};

}  // namespace QVX::Skyworks
