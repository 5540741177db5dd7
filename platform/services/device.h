#pragma once
// Device facts and requests as game code reads and makes them, on the current device
// provider (Services::Device(); the null one unless something else is set).
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/devicefacts.h"

namespace engine {

class Device {
 public:
  static int GraphicsMemorySize();  // MB
  static int ProcessorCount();
  static int MaxTextureSize();
  static int GraphicsShaderLevel();
  static NetworkReachability InternetReachability();
  static int SleepTimeout();
  static void SetSleepTimeout(int seconds);  // or DeviceFacts::kNeverSleep / kSystemSetting
  static bool FullScreen();
  static void SetFullScreen(bool on);
  static std::string ApplicationIdentifier();
  static std::string PlatformName();

  static void OpenURL(std::string_view url);
  static void Quit();
  static std::vector<std::string> OpenedUrls();
};

}  // namespace engine
