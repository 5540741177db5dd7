#pragma once
// A ring of audio sources for one clip, so that rapid shots overlap: each play restarts
// the next source of the ring, and the one after the last is the first again (the
// oldest sound is cut off). The sources sit on shared scene objects, one group per
// clip, made once when the pool is created; nothing is created while playing.
#include <string>
#include <vector>

#include "platform/core/core.h"

namespace engine {
class AudioSource;
struct AudioClip;
}  // namespace engine

namespace QVX::Armory {

class SoundPool : public engine::Behaviour {
 public:
  std::vector<engine::Handle<engine::AudioSource>> audioSourceList;
  int actualPoolIndex = 0;

  // `ownerName` names the owner in the warning given when there is no clip.
  void CreatePool(const std::string& ownerName, const engine::AudioClip* clip, int poolNumber);
  void Play(float volume);
};

}  // namespace QVX::Armory
