#pragma once
// The device behind Device: facts, the two settings game code changes, and the two
// requests it makes of the system (open a URL, quit).
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/devicefacts.h"

namespace engine {

class DeviceProvider {
 public:
  virtual ~DeviceProvider() = default;
  virtual DeviceFacts Facts() const = 0;
  virtual void SetSleepTimeout(int seconds) = 0;
  virtual void SetFullScreen(bool on) = 0;
  virtual void OpenURL(std::string_view url) = 0;
  virtual void Quit() = 0;
  virtual std::vector<std::string> OpenedUrls() const = 0;
  virtual int QuitCount() const = 0;
};

}  // namespace engine
