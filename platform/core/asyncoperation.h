#pragma once
// Something that finishes over frames (a scene load, an HTTP request); routines can
// wait for it and callers can ask for its progress.
#include <functional>
#include <vector>

namespace engine {

class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;
  bool IsDone() const { return done_; }
  float Progress() const { return progress_; }
  bool AllowSceneActivation() const { return allowActivation_; }
  void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }
  // Runs on the main thread when it finishes (at once if it already has).
  void OnCompleted(std::function<void()> fn);

  // For the service that drives it.
  void SetProgress(float p) { progress_ = p; }
  void Finish();

 private:
  bool done_ = false;
  bool allowActivation_ = true;
  float progress_ = 0.0f;
  std::vector<std::function<void()>> completed_;
};

}  // namespace engine
