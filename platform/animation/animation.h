#pragma once
// The legacy clip player: named clips with a wrap mode, played one at a time or
// cross-faded. Play never rewinds a clip that is already playing; Stop rewinds.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animationstate.h"
#include "platform/core/component.h"
#include "platform/core/value.h"

namespace engine {

class Animation : public Component {
 public:
  // The first clip added is the default one, unless SetClip names another.
  AnimationState* AddClip(std::string name, float length, WrapMode wrap = WrapMode::Once);
  bool AddEvent(std::string_view clip, float normalizedTime, std::string function, Value parameter = {});
  void SetClip(std::string_view name);
  const std::string& ClipName() const { return defaultClip_; }
  int GetClipCount() const { return static_cast<int>(states_.size()); }

  // Stops the other clips; false (and a warning) for an unknown clip.
  bool Play();
  bool Play(std::string_view name);
  // Fades the clip in and every other playing clip out over fadeLength seconds.
  void CrossFade(std::string_view name, float fadeLength = 0.3f);
  void Stop();
  void Stop(std::string_view name);
  void Rewind();
  void Rewind(std::string_view name);
  bool IsPlaying() const;
  bool IsPlaying(std::string_view name) const;

  // Null for an unknown clip.
  AnimationState* GetState(std::string_view name) const;
  AnimationState* operator[](std::string_view name) const { return GetState(name); }

  // The animation service's step; dt is scaled game time.
  void Advance(float dt);

  void OnEnable() override;
  void OnDisable() override;

 private:
  AnimationState* Known(std::string_view name) const;

  std::vector<std::unique_ptr<AnimationState>> states_;  // stable addresses for callers
  std::string defaultClip_;
};

}  // namespace engine
