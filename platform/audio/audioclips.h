#pragma once
// The clips the game can play, registered by name once (they are shipped content and
// outlive scenes and engines). Returned pointers stay valid for the whole run.
#include <string>
#include <string_view>

#include "platform/audio/audioclip.h"

namespace engine {

class AudioClips {
 public:
  // Registering a name again changes its length; negative lengths count as 0.
  static const AudioClip* Register(std::string name, float length);
  static const AudioClip* Find(std::string_view name);  // null if unknown
};

}  // namespace engine
