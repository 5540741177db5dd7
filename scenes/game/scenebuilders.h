#pragma once
// One builder per scene; each holds its scene's authored values.
#include "platform/core/core.h"
#include "scenes/common/commonloadingoverlay.h"
#include "scenes/menu/menuscene.h"

namespace scenes {

void BuildAdHubScene();
void BuildLoaderScene();
void BuildLoginScene();
void BuildGamePlayScene();

// The developer's ad and service check scenes, from this build index on.
inline constexpr int kFirstSampleSceneIndex = 20;
void RegisterSampleScenes();

// Templates of the effects the loader preloads into named pools.
void RegisterEffectTemplates();

}  // namespace scenes
