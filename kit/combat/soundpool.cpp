/*
 * Builds a set of audio sources for one clip and plays them in turn. CreatePool has to run before
 * Play can be heard; until then, or after a missing clip, the list is empty and Play returns.
 */
#include "kit/combat/soundpool.h"

#include "kit/foundations/basicfunctions.h"
#include "platform/audio/audioclip.h"
#include "platform/audio/audiosource.h"

namespace QVX::Armory {

using engine::GameObject;

namespace {

// Found by name anywhere in the scene, or made under `parent`.
GameObject* FindOrCreate(const std::string& name, engine::Transform* parent) {
  if (GameObject* found = GameObject::Find(name)) return found;
  return GameObject::Create(name, parent);
}

}  // namespace

void SoundPool::CreatePool(const std::string& ownerName, const engine::AudioClip* clip, int poolNumber) {
  if (!clip) {
    engine::Debug::LogWarning("WARNING: You need a clip sound for this weapon: " + ownerName);
    return;
  }
  GameObject* pools = QVX::Basics::BasicFunctions::CreateContainerIfNotExists("_SOUND_POOLS");
  GameObject* group = FindOrCreate(clip->name + "_Pool", &pools->GetTransform());
  for (int i = 1; i <= poolNumber; ++i) {
    GameObject* holder = FindOrCreate(clip->name + "_pool_" + std::to_string(i), &group->GetTransform());
    // A holder found by name still gets a new source, so two pools of one clip share the objects
    // while each restarts only its own sources.
    auto* source = holder->AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetClip(clip);
    audioSourceList.emplace_back(source);
  }
}

void SoundPool::Play(float volume) {
  if (audioSourceList.empty()) return;
  // The index is public and may have been set out of range.
  if (actualPoolIndex < 0 || actualPoolIndex >= static_cast<int>(audioSourceList.size())) actualPoolIndex = 0;
  if (engine::AudioSource* source = audioSourceList[static_cast<size_t>(actualPoolIndex)].Get()) {
    source->Stop();
    source->SetVolume(volume);
    source->Play();
  }
  // Advances even past a source that is gone. With 3 sources the index runs 0, 1, 2, 0.
  actualPoolIndex = (actualPoolIndex + 1) % static_cast<int>(audioSourceList.size());
}

}  // namespace QVX::Armory
