#pragma once
// Runs every tween in the tween phase of the frame, in the order they were made.
// A tween starts counting time in the frame after the one that made it; tweens of an
// inactive object hold still; tweens of a destroyed object end without callbacks.
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/service.h"
#include "platform/tween/tweeninstance.h"

namespace engine {

class Engine;

class TweenSystem : public EngineService {
 public:
  explicit TweenSystem(Engine& engine);

  TweenInstance& Add(std::unique_ptr<TweenInstance> tween);
  void Stop(const GameObject& object);
  void StopByName(std::string_view name);
  void StopAll();
  int Count(const GameObject& object) const;
  size_t RunningCount() const;

  void OnTweens() override;

 private:
  // A transform or colour tween takes over from a running one of the same kind on the
  // same object; asked for the very same thing again, it leaves the running one alone.
  bool TakeOver(TweenInstance& starting);

  Engine* engine_;
  std::vector<std::unique_ptr<TweenInstance>> tweens_;
};

}  // namespace engine
