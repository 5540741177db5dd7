#pragma once
// Base of the kit's vehicle controllers (car, motorbike, helicopter, plane), so that
// shared code can find the vehicle a collider belongs to.
#include "platform/core/core.h"

namespace QVX::Generic {

class GenericVehicleController : public engine::Behaviour {};

}  // namespace QVX::Generic
