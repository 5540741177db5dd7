#pragma once
// The kit build's index 0: the scene connector with its loading panel and its own
// camera, which loads the kit menu on its first frame and stays for the whole run.
namespace scenes {
void BuildKitBootScene();
}  // namespace scenes
