#pragma once
// A marker on the volumes that bound the play area.
#include "platform/core/core.h"

namespace QVX::Generic {

class GenericGamePlayAreaDelimiter : public engine::Behaviour {};

}  // namespace QVX::Generic
