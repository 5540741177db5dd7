#pragma once
// Events on a clip or state: at a normalized time in [0, 1], the named operation is sent
// to the object's components (no receiver is fine). A looping clip fires each event once
// per cycle, a ping-pong clip once per pass either way, any other clip once per play.
#include <string>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/value.h"

namespace engine {

class GameObject;

struct AnimationEvent {
  float normalizedTime = 0.0f;
  std::string functionName{};
  Value parameter{};
};

enum class EventPass { Once, Loop, PingPong };

class AnimationEvents {
 public:
  // Appends the events passed while normalized time went from -> to. A fresh start
  // includes events exactly at `from`.
  static void Collect(const std::vector<AnimationEvent>& events, double from, double to, EventPass pass, bool fresh,
                      std::vector<AnimationEvent>& out);
  // Sends them in order; stops if an event destroys or deactivates the object.
  static void Send(const Handle<GameObject>& object, const std::vector<AnimationEvent>& fired);
};

}  // namespace engine
