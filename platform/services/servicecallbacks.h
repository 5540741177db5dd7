#pragma once
// Where outside services call back into the game: on the main thread, at the start of
// a frame, never inside the call that asked. Scripted providers post here.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/service.h"

namespace engine {

class Engine;

class ServiceCallbacks : public EngineService {
 public:
  explicit ServiceCallbacks(Engine& engine) : engine_(engine) {}

  // Runs `fn` at the start of the frame `frames` after this one (1 or more).
  void Post(int frames, std::function<void()> fn);
  size_t PendingCount() const { return entries_.size(); }
  void OnFrameStart() override;

  // Posts on the running engine, and runs `fn` only if `owner` still lives then
  // (keeping it alive while `fn` runs). Without an engine the call is dropped with a
  // warning: no frame will ever come to deliver it.
  static void Defer(std::weak_ptr<const void> owner, int frames, std::function<void()> fn);

 private:
  struct Entry {
    uint64_t dueFrame;
    std::function<void()> fn;
  };
  Engine& engine_;
  std::vector<Entry> entries_;  // in posting order
};

}  // namespace engine
