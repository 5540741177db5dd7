#pragma once
// Advances every enabled animator and legacy clip player after Update, by the scaled
// frame time, in the order they were enabled.
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/service.h"

namespace engine {

class Engine;
class Animator;
class Animation;

class AnimationSystem : public EngineService {
 public:
  explicit AnimationSystem(Engine& engine);

  void Add(Animator& animator);
  void Remove(const Animator& animator);
  void Add(Animation& animation);
  void Remove(const Animation& animation);

  void OnAfterUpdate() override;

 private:
  Engine* engine_;
  std::vector<Handle<Animator>> animators_;
  std::vector<Handle<Animation>> animations_;
};

}  // namespace engine
