/*
 * Forwards the static listener calls to the current engine's AudioSystem, which holds the values;
 * listener components keep no copy of their own.
 */
#include "platform/audio/audiolistener.h"

#include "platform/audio/audiosystem.h"
#include "platform/core/engine.h"

namespace engine {
namespace {
AudioSystem& System() { return Engine::Current().Service<AudioSystem>(); }
}  // namespace

float AudioListener::Volume() { return System().ListenerVolume(); }
void AudioListener::SetVolume(float volume) { System().SetListenerVolume(volume); }
bool AudioListener::Pause() { return System().ListenerPaused(); }
void AudioListener::SetPause(bool paused) { System().SetListenerPaused(paused); }

}  // namespace engine
