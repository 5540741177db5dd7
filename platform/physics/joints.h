#pragma once
// Every joint kind.
#include "platform/physics/characterjoint.h"
#include "platform/physics/fixedjoint.h"
#include "platform/physics/joint.h"
