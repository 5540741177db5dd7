#pragma once
// The character collection's ragdoll tuner: the kit's own, under this package's name.
#include "kit/foundations/ragdollconfigurator.h"

namespace QVX::Figures {
using RagdollConfigurator = QVX::Generic::RagdollConfigurator;
}  // namespace QVX::Figures
