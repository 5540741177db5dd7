#pragma once
// A marker on vehicles the hero can enter.
#include "platform/core/core.h"

namespace QVX::Generic {

class GenericManageableVehicle : public engine::Behaviour {};

}  // namespace QVX::Generic
