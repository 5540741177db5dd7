/*
 * Holds an object's animation clips and decides which of them run and with what weight. Play
 * switches to one clip at once, while CrossFade only sets weight targets and rates that take
 * effect as Advance steps the enabled clips. Several clips can thus be enabled together during a
 * fade. The component registers with the AnimationSystem while enabled, and events reached during
 * a step are sent to its own GameObject.
 */
#include "platform/animation/animation.h"

#include "platform/animation/animationsystem.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace engine {

AnimationState* Animation::AddClip(std::string name, float length, WrapMode wrap) {
  if (AnimationState* s = GetState(name)) {
    Debug::LogWarning("Animation: clip '" + name + "' is already added");
    return s;
  }
  // The first clip added becomes the default for Play() unless SetClip has named one before. The
  // name is copied here because the next line moves it away.
  if (defaultClip_.empty()) defaultClip_ = name;
  states_.push_back(std::make_unique<AnimationState>(std::move(name), length, wrap));
  // The states are held by unique_ptr, so this pointer stays valid when later clips make the
  // vector grow.
  return states_.back().get();
}

bool Animation::AddEvent(std::string_view clip, float normalizedTime, std::string function, Value parameter) {
  AnimationState* s = GetState(clip);
  if (!s) {
    Debug::LogError("Animation: no clip '" + std::string(clip) + "' to add an event to");
    return false;
  }
  s->AddEvent({normalizedTime, std::move(function), std::move(parameter)});
  return true;
}

void Animation::SetClip(std::string_view name) { defaultClip_ = std::string(name); }

AnimationState* Animation::GetState(std::string_view name) const {
  for (const auto& s : states_)
    if (s->Name() == name) return s.get();
  return nullptr;
}

AnimationState* Animation::Known(std::string_view name) const {
  AnimationState* s = GetState(name);
  if (!s)
    Debug::LogWarning("The animation state " + std::string(name) +
                      " could not be played because it couldn't be found!");
  return s;
}

bool Animation::Play() { return Play(defaultClip_); }

bool Animation::Play(std::string_view name) {
  AnimationState* s = Known(name);
  if (!s) return false;
  // The other clips are stopped and rewound, but the chosen one is not rewound here.
  for (const auto& other : states_)
    if (other.get() != s && other->Enabled()) other->StopAndRewind();
  s->SetEnabled(true);
  s->SetWeight(1.0f);
  return true;
}

void Animation::CrossFade(std::string_view name, float fadeLength) {
  AnimationState* s = Known(name);
  if (!s) return;
  // A fade of no length is a plain switch, which also keeps zero out of the division below.
  if (fadeLength <= 0.0f) {
    Play(name);
    return;
  }
  // Weight per second: a fade of 0.25 s gives a rate of 4.
  const float rate = 1.0f / fadeLength;
  for (const auto& other : states_) {
    if (other.get() == s || !other->Enabled()) continue;
    other->fadeTarget_ = 0.0f;
    other->fadeRate_ = rate;
  }
  // A clip that is off starts from weight 0. One already running, perhaps still fading out, keeps
  // its weight and turns round from there without a jump.
  if (!s->Enabled()) {
    s->SetEnabled(true);
    s->weight_ = 0.0f;
  }
  s->fadeTarget_ = 1.0f;
  s->fadeRate_ = rate;
}

void Animation::Stop() {
  for (const auto& s : states_) s->StopAndRewind();
}

void Animation::Stop(std::string_view name) {
  if (AnimationState* s = GetState(name)) s->StopAndRewind();
}

void Animation::Rewind() {
  for (const auto& s : states_) s->SetTime(0.0f);
}

void Animation::Rewind(std::string_view name) {
  if (AnimationState* s = GetState(name)) s->SetTime(0.0f);
}

bool Animation::IsPlaying() const {
  for (const auto& s : states_)
    if (s->Enabled()) return true;
  return false;
}

bool Animation::IsPlaying(std::string_view name) const {
  AnimationState* s = GetState(name);
  return s && s->Enabled();
}

void Animation::Advance(float dt) {
  // Events are gathered first because a handler that calls AddClip would grow states_ and
  // invalidate the loop's iterators.
  std::vector<AnimationEvent> fired;
  for (const auto& s : states_)
    if (s->Enabled()) s->Step(dt, fired);
  // After every clip has moved: a handler may play, stop or add clips.
  if (!fired.empty()) AnimationEvents::Send(Handle<GameObject>(&GetGameObject()), fired);
}

void Animation::OnEnable() { Engine::Current().Service<AnimationSystem>().Add(*this); }

void Animation::OnDisable() {
  // Unlike OnEnable, this accepts that the system may not be found, and then there is nothing to
  // leave.
  if (auto* s = Engine::Current().FindService<AnimationSystem>()) s->Remove(*this);
}

}  // namespace engine
