#pragma once
// Engine sound sources for a traffic car's impostor: one looping source, or four with
// the four-channel style, each starting silent at a random point of its clip.
#include "kit/foundations/enginesoundchannels.h"
#include "platform/core/core.h"

namespace QVX::Roadflow {

class GenericTrafficVehicleImpostor;

class GenericTrafficVehicleImpostorSound : public engine::Behaviour, public QVX::Basics::EngineSoundChannels {
 public:
  engine::Handle<GenericTrafficVehicleImpostor> impostor;

  void Start() override { maxRolloffDistance = 500.0f; }
  void StartSound();
  void StopSound();
  static float ULerp(float from, float to, float t) { return (1.0f - t) * from + t * to; }
};

}  // namespace QVX::Roadflow
