#pragma once
// A device whose facts a test or the runner's configuration sets, and which records
// the URLs opened and the quits asked for.
#include "platform/services/deviceprovider.h"

namespace engine {

class ScriptedDevice : public DeviceProvider {
 public:
  explicit ScriptedDevice(DeviceFacts facts = {}) : facts_(std::move(facts)) {}

  void SetFacts(DeviceFacts facts) { facts_ = std::move(facts); }
  // One fact by name, from text (a configuration line): graphicsMemoryMB,
  // processorCount, maxTextureSize, shaderLevel, reachability (NotReachable,
  // ViaCarrier, ViaLocalArea), sleepTimeout, fullScreen (true/false),
  // applicationIdentifier, platformName. False, with a warning, if the name or the
  // value is not understood; the fact is then left as it was.
  bool SetFact(std::string_view name, std::string_view value);

  DeviceFacts Facts() const override { return facts_; }
  void SetSleepTimeout(int seconds) override { facts_.sleepTimeout = seconds; }
  void SetFullScreen(bool on) override { facts_.fullScreen = on; }
  void OpenURL(std::string_view url) override { opened_.emplace_back(url); }
  void Quit() override { ++quits_; }
  std::vector<std::string> OpenedUrls() const override { return opened_; }
  int QuitCount() const override { return quits_; }

 private:
  DeviceFacts facts_;
  std::vector<std::string> opened_;
  int quits_ = 0;
};

}  // namespace engine
