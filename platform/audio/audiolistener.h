#pragma once
// The ear of the scene (usually on the camera). Its volume and pause are global to the
// running engine, as game code expects of the listener.
#include "platform/core/component.h"

namespace engine {

class AudioListener : public Component {
 public:
  static float Volume();
  static void SetVolume(float volume);  // clamped to 0..1
  static bool Pause();
  static void SetPause(bool paused);
};

}  // namespace engine
