#pragma once
// A local push service: keeps what is scheduled, and lets a test or the runner open a
// notification as the player would. Create it with std::make_shared.
#include <map>
#include <memory>

#include "platform/services/pushservice.h"

namespace engine {

class ScriptedPushService : public PushService, public std::enable_shared_from_this<ScriptedPushService> {
 public:
  void SetDelayFrames(int frames) { delayFrames_ = frames < 1 ? 1 : frames; }
  // The player opens `n`: a scheduled notification with its id is delivered and
  // leaves the schedule; the handler runs after the delay.
  void Open(const PushNotification& n);
  bool IsInitialized() const { return initialized_; }

  void Initialize() override { initialized_ = true; }
  void ScheduleLocal(int id, std::string title, std::string body, double delaySeconds,
                     std::map<std::string, std::string> payload = {}) override;
  void Cancel(int id) override { scheduled_.erase(id); }
  void CancelAll() override { scheduled_.clear(); }
  std::vector<PushNotification> Scheduled() const override;
  void SetOpenedHandler(OpenedHandler handler) override { opened_ = std::move(handler); }

 private:
  std::map<int, PushNotification> scheduled_;
  OpenedHandler opened_;
  bool initialized_ = false;
  int delayFrames_ = 1;
};

}  // namespace engine
