#pragma once
// A device that reports the default facts and ignores every request.
#include "platform/services/deviceprovider.h"

namespace engine {

class NullDevice : public DeviceProvider {
 public:
  DeviceFacts Facts() const override { return {}; }
  void SetSleepTimeout(int) override {}
  void SetFullScreen(bool) override {}
  void OpenURL(std::string_view) override {}
  void Quit() override {}
  std::vector<std::string> OpenedUrls() const override { return {}; }
  int QuitCount() const override { return 0; }
};

}  // namespace engine
