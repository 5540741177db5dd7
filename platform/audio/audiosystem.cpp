/*
 * Steps registered sources once per frame through handles and tallies plays by clip name. Sources
 * add and remove themselves as they are enabled and disabled.
 */
#include "platform/audio/audiosystem.h"

#include <algorithm>

#include "platform/audio/audiosource.h"
#include "platform/core/engine.h"
#include "platform/core/mathf.h"

namespace engine {

AudioSystem::AudioSystem(Engine& engine) : engine_(&engine) {}

int AudioSystem::PlayedCount(std::string_view clip) const {
  auto it = played_.find(clip);
  return it == played_.end() ? 0 : it->second;
}

void AudioSystem::RecordPlay(const std::string& clip) { ++played_[clip]; }

void AudioSystem::SetListenerVolume(float volume) { listenerVolume_ = Mathf::Clamp01(volume); }

void AudioSystem::Add(AudioSource& source) { sources_.emplace_back(&source); }

void AudioSystem::Remove(const AudioSource& source) {
  for (auto& h : sources_)
    if (h.Get() == &source) h.Reset();
}

void AudioSystem::OnFrameStart() {
  if (!listenerPaused_) {
    const float dt = engine_->TimeData().delta;
    // Sources added during the loop wait for the next frame.
    const size_t n = sources_.size();
    for (size_t i = 0; i < n; ++i)
      if (AudioSource* s = sources_[i].Get()) s->Advance(dt);
  }
  // Runs while the listener is paused too, so emptied handles do not pile up.
  std::erase_if(sources_, [](const Handle<AudioSource>& h) { return !h; });
}

}  // namespace engine
