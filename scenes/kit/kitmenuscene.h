#pragma once
// The kit's index 1: a camera and one play button that starts the first playable scene.
namespace scenes {
void BuildKitMenuScene();
}  // namespace scenes
