#pragma once
// Takes the events that kit animations carry, so they play without errors; it does
// nothing with them.
#include "platform/core/core.h"

namespace QVX::Basics {

class AnimatedModelEventReceiver : public engine::Behaviour {
 public:
  static void RegisterMethods(engine::MethodTable& t) {
    for (const char* event : {"ExecuteEvent", "ExecuteEventNoUpperTransition", "ItemUsed", "TurnoffCollider",
                              "footStep"})
      t.Add(event, &AnimatedModelEventReceiver::Ignore);
  }
  void Ignore(float /*value*/) {}
};

}  // namespace QVX::Basics
