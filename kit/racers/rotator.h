#pragma once
// The collection's turntable, the one every showroom package carries.
#include "kit/foundations/showroomrotator.h"

namespace QVX::Racers {
using Rotator = QVX::Generic::ShowroomRotator;
}  // namespace QVX::Racers
