#pragma once
// The collection's turntable, the one every showroom package carries.
#include "kit/foundations/showroomrotator.h"

namespace QVX::Convoy {
using Rotator = QVX::Generic::ShowroomRotator;
}  // namespace QVX::Convoy
