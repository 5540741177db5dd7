#pragma once
// The loading overlay and toast line of a scene that calls their static operations.
#include "platform/core/core.h"

namespace scenes {

engine::GameObject* BuildCommonLoading();

}  // namespace scenes
