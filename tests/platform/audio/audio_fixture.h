#pragma once
// One engine and a frame pump with an exact dt, for the audio tests.
#include <gtest/gtest.h>

#include "platform/audio/audioclips.h"
#include "platform/audio/audiolistener.h"
#include "platform/audio/audiosource.h"
#include "platform/audio/audiosystem.h"
#include "platform/core/core.h"

namespace audiotest {

class AudioTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.25f;  // exact in binary, so clocks are exact

  AudioTest() {
    engine::Debug::SetQuiet(true);
    shot = engine::AudioClips::Register("shot", 1.0f);
    music = engine::AudioClips::Register("music", 2.0f);
  }

  void Pump(int frames = 1, float dt = kDt) { eng.StepFrames(frames, dt); }
  // A source with its fields set before it wakes, as a scene build does.
  engine::AudioSource* MakeSource(const engine::AudioClip* clip, bool playOnAwake, bool loop = false) {
    engine::AudioSource* s = nullptr;
    eng.BeginBuild();
    s = engine::GameObject::Create("Speaker")->AddComponent<engine::AudioSource>();
    s->SetClip(clip);
    s->SetPlayOnAwake(playOnAwake);
    s->SetLoop(loop);
    eng.EndBuild();
    return s;
  }
  int Played(std::string_view clip) { return eng.Service<engine::AudioSystem>().PlayedCount(clip); }

  engine::LogCapture log;
  engine::Engine eng;
  const engine::AudioClip* shot;
  const engine::AudioClip* music;
};

}  // namespace audiotest
