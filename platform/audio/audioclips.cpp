/*
 * Keeps one process-wide map from name to separately allocated clip, so later insertions do not
 * move a clip and registering again updates the same object.
 */
#include "platform/audio/audioclips.h"

#include <algorithm>
#include <map>
#include <memory>

namespace engine {
namespace {
std::map<std::string, std::unique_ptr<AudioClip>, std::less<>>& Registry() {
  static std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips;
  return clips;
}
}  // namespace

const AudioClip* AudioClips::Register(std::string name, float length) {
  auto& clips = Registry();
  auto it = clips.find(name);
  if (it == clips.end()) it = clips.emplace(name, std::make_unique<AudioClip>(AudioClip{name, 0.0f})).first;
  // New clips start at 0 and get their length here too, so -2 is stored as 0 either way.
  it->second->length = std::max(0.0f, length);
  return it->second.get();
}

const AudioClip* AudioClips::Find(std::string_view name) {
  auto& clips = Registry();
  auto it = clips.find(name);
  return it == clips.end() ? nullptr : it->second.get();
}

}  // namespace engine
