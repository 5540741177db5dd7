#pragma once
// Push notifications: local ones the game schedules, and the callback when the player
// opens one (delivered on the main thread at a frame start).
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

struct PushNotification {
  int id = 0;
  std::string title;
  std::string body;
  double delaySeconds = 0.0;
  std::map<std::string, std::string> payload;
  bool operator==(const PushNotification&) const = default;
};

class PushService {
 public:
  using OpenedHandler = std::function<void(const PushNotification&)>;
  virtual ~PushService() = default;
  virtual void Initialize() = 0;
  // A notification with the id of a scheduled one replaces it.
  virtual void ScheduleLocal(int id, std::string title, std::string body, double delaySeconds,
                             std::map<std::string, std::string> payload = {}) = 0;
  virtual void Cancel(int id) = 0;
  virtual void CancelAll() = 0;
  virtual std::vector<PushNotification> Scheduled() const = 0;  // by id
  virtual void SetOpenedHandler(OpenedHandler handler) = 0;
};

}  // namespace engine
