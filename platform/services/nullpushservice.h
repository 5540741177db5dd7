#pragma once
// No push service: nothing is scheduled and nothing is ever opened.
#include "platform/services/pushservice.h"

namespace engine {

class NullPushService : public PushService {
 public:
  void Initialize() override {}
  void ScheduleLocal(int, std::string, std::string, double, std::map<std::string, std::string>) override {}
  void Cancel(int) override {}
  void CancelAll() override {}
  std::vector<PushNotification> Scheduled() const override { return {}; }
  void SetOpenedHandler(OpenedHandler) override {}
};

}  // namespace engine
