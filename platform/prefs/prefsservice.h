#pragma once
// Commits the preference changes of a frame at its end, after every other service, so
// a crash loses at most the frame that was running.
#include "platform/core/service.h"

namespace engine {

class Engine;

class PrefsService : public EngineService {
 public:
  explicit PrefsService(Engine&) {}
  int Order() const override { return 1000; }
  void OnEndOfFrame() override;
};

}  // namespace engine
