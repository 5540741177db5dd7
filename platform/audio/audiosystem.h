#pragma once
// Advances every enabled audio source at the start of each frame by the frame's scaled
// time, holds the listener's volume and pause, and counts what was played.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/service.h"

namespace engine {

class Engine;
class AudioSource;

class AudioSystem : public EngineService {
 public:
  explicit AudioSystem(Engine& engine);

  // Plays of a clip, one-shots included, since the engine started.
  int PlayedCount(std::string_view clip) const;
  void RecordPlay(const std::string& clip);

  float ListenerVolume() const { return listenerVolume_; }
  void SetListenerVolume(float volume);  // clamped to 0..1
  // While paused, sources hold where they are.
  bool ListenerPaused() const { return listenerPaused_; }
  void SetListenerPaused(bool paused) { listenerPaused_ = paused; }

  void Add(AudioSource& source);
  void Remove(const AudioSource& source);

  void OnFrameStart() override;

 private:
  Engine* engine_;
  std::vector<Handle<AudioSource>> sources_;
  std::map<std::string, int, std::less<>> played_;  // one entry per clip name
  float listenerVolume_ = 1.0f;
  bool listenerPaused_ = false;
};

}  // namespace engine
