#pragma once
// The pedestrian package ships the kit's material randomizer and shadow switches under
// its own names; they are the same components.
#include "kit/foundations/materialrandomizer.h"
#include "kit/foundations/shadowswitches.h"

namespace QVX::Crowdsim {
using QVX::Generic::MaterialRandomizer;
}  // namespace QVX::Crowdsim
