#pragma once
// The missions package's constants. They live beside the save files, which size their
// lists by them; this header is the package's own way in.
#include "kit/world/basicdefines.h"  // IWYU pragma: export
