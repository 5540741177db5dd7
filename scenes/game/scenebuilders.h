#pragma once
// One builder per scene; each holds its scene's authored values.
#include "platform/core/core.h"

namespace scenes {

void BuildAdHubScene();
void BuildLoaderScene();
void BuildLoginScene();
void BuildMenuScene();
void BuildGamePlayScene();

// The loading overlay and toast line of a scene that calls their static operations.
engine::GameObject* BuildCommonLoading();
// Templates of the effects the loader preloads into named pools.
void RegisterEffectTemplates();

}  // namespace scenes
