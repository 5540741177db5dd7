#pragma once
// What game code may ask about the device it runs on.
#include <string>

namespace engine {

enum class NetworkReachability { NotReachable, ViaCarrier, ViaLocalArea };

struct DeviceFacts {
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSetting = -2;

  int graphicsMemoryMB = 2048;
  int processorCount = 8;
  int maxTextureSize = 4096;
  int shaderLevel = 50;
  NetworkReachability reachability = NetworkReachability::ViaLocalArea;
  int sleepTimeout = kSystemSetting;  // seconds, or one of the two constants
  bool fullScreen = true;
  std::string applicationIdentifier = "ironquake";
  std::string platformName = "Linux";
};

}  // namespace engine
