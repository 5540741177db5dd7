#pragma once
// The traffic package ships the kit's material randomizer and shadow switches under its
// own names; they are the same components.
#include "kit/foundations/materialrandomizer.h"
#include "kit/foundations/shadowswitches.h"

namespace QVX::Roadflow {
using QVX::Generic::MaterialRandomizer;
}  // namespace QVX::Roadflow
