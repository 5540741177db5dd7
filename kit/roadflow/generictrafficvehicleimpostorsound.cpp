/*
 * StartSound looks up the impostor below before the sources are made. StopSound destroys every
 * AudioSource found directly on this object, whoever added it, but none on its children.
 */
#include "kit/roadflow/generictrafficvehicleimpostorsound.h"

#include "kit/roadflow/generictrafficvehicleimpostor.h"
#include "platform/audio/audiosource.h"

namespace QVX::Roadflow {

void GenericTrafficVehicleImpostorSound::StartSound() {
  impostor.Reset(GetGameObject().GetComponentInChildren<GenericTrafficVehicleImpostor>(true));
  CreateSources(GetGameObject());
}

void GenericTrafficVehicleImpostorSound::StopSound() {
  for (engine::AudioSource* source : GetGameObject().GetComponents<engine::AudioSource>()) engine::Destroy(source);
}

}  // namespace QVX::Roadflow
