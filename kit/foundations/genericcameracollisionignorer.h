#pragma once
// A marker: the third-person camera ignores objects that carry it.
#include "platform/core/core.h"

namespace QVX::Generic {

class GenericCameraCollisionIgnorer : public engine::Behaviour {};

}  // namespace QVX::Generic
