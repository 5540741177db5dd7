/*
 * Runs the static Device calls against whichever provider Services currently holds: first the null
 * one the fixture leaves in place, then a ScriptedDevice built from a DeviceFacts. The null
 * provider answers with defaults and drops requests, while the scripted one answers from its facts
 * and keeps what was asked of it. The last test goes around Services and hands SetFact a name and
 * a value as text, then looks at the return value, the resulting facts and the log together.
 */
#include "platform/services/device.h"

#include <functional>

#include "platform/services/scripteddevice.h"
#include "servicesfixture.h"

namespace engine {
namespace {

class DeviceTest : public testing::ServicesFixture {};

TEST_F(DeviceTest, NullDeviceReportsDefaultsAndIgnoresRequests) {
  EXPECT_EQ(Device::GraphicsMemorySize(), 2048);
  EXPECT_EQ(Device::ProcessorCount(), 8);
  EXPECT_EQ(Device::MaxTextureSize(), 4096);
  EXPECT_EQ(Device::GraphicsShaderLevel(), 50);
  EXPECT_EQ(Device::InternetReachability(), NetworkReachability::ViaLocalArea);
  EXPECT_EQ(Device::SleepTimeout(), DeviceFacts::kSystemSetting);
  EXPECT_TRUE(Device::FullScreen());

  // These requests must leave no trace: the reads below still give kSystemSetting and full screen,
  // although kNeverSleep and false were asked for.
  Device::SetSleepTimeout(DeviceFacts::kNeverSleep);
  Device::SetFullScreen(false);
  Device::OpenURL("https://example.com/");
  Device::Quit();
  EXPECT_EQ(Device::SleepTimeout(), DeviceFacts::kSystemSetting);
  EXPECT_TRUE(Device::FullScreen());
  EXPECT_TRUE(Device::OpenedUrls().empty());
  EXPECT_EQ(Services::Device()->QuitCount(), 0);
}

TEST_F(DeviceTest, ScriptedDeviceServesItsFactsAndRecordsRequests) {
  // The numbers differ from the null provider's defaults (512 against 2048, 2 against 8), so a
  // read that still reached the null provider would fail.
  DeviceFacts facts;
  facts.graphicsMemoryMB = 512;
  facts.processorCount = 2;
  facts.maxTextureSize = 1024;
  facts.shaderLevel = 30;
  facts.reachability = NetworkReachability::NotReachable;
  facts.applicationIdentifier = "com.example.game";
  facts.platformName = "Android";
  // The test keeps its own pointer to the concrete type, so it can ask this very object for its
  // quit count after going through the static calls.
  auto device = std::make_shared<ScriptedDevice>(facts);
  Services::SetDevice(device);

  EXPECT_EQ(Device::GraphicsMemorySize(), 512);
  EXPECT_EQ(Device::ProcessorCount(), 2);
  EXPECT_EQ(Device::MaxTextureSize(), 1024);
  EXPECT_EQ(Device::GraphicsShaderLevel(), 30);
  EXPECT_EQ(Device::InternetReachability(), NetworkReachability::NotReachable);
  EXPECT_EQ(Device::ApplicationIdentifier(), "com.example.game");
  EXPECT_EQ(Device::PlatformName(), "Android");

  Device::SetSleepTimeout(DeviceFacts::kNeverSleep);
  Device::SetFullScreen(false);
  Device::OpenURL("market://details?id=com.example.game");
  Device::OpenURL("https://example.com/privacy");
  Device::Quit();
  EXPECT_EQ(Device::SleepTimeout(), DeviceFacts::kNeverSleep);
  EXPECT_FALSE(Device::FullScreen());
  // Vector equality also checks order and length, so both URLs must be recorded unchanged and in
  // the order they were opened.
  const std::vector<std::string> urls = {"market://details?id=com.example.game", "https://example.com/privacy"};
  EXPECT_EQ(Device::OpenedUrls(), urls);
  EXPECT_EQ(device->QuitCount(), 1);

  // Null means "back to the default provider", so the memory size goes from 512 to 2048 again.
  Services::SetDevice(nullptr);
  EXPECT_EQ(Device::GraphicsMemorySize(), 2048);
}

// One configuration entry to try. The accepted flag is both the expected result of SetFact and
// whether the log must stay empty; holds then inspects the facts, which for a refused entry means
// the default is still there.
struct FactCase {
  const char* name;
  const char* value;
  bool accepted;
  std::function<bool(const DeviceFacts&)> holds;
};

TEST_F(DeviceTest, FactsAreSetByNameFromConfigurationText) {
  // A number must fill the whole text, so "4x" is refused and the count stays 8; 99999999999 does
  // not fit a 32-bit int and must be refused, not wrapped. Full screen starts out true, so for "1"
  // and "yes" it is the return value and the log that tell acceptance from refusal.
  const FactCase cases[] = {
      {"graphicsMemoryMB", "1024", true, [](const DeviceFacts& f) { return f.graphicsMemoryMB == 1024; }},
      {"processorCount", "4", true, [](const DeviceFacts& f) { return f.processorCount == 4; }},
      {"maxTextureSize", "2048", true, [](const DeviceFacts& f) { return f.maxTextureSize == 2048; }},
      {"shaderLevel", "35", true, [](const DeviceFacts& f) { return f.shaderLevel == 35; }},
      {"reachability", "ViaCarrier", true,
       [](const DeviceFacts& f) { return f.reachability == NetworkReachability::ViaCarrier; }},
      {"reachability", "NotReachable", true,
       [](const DeviceFacts& f) { return f.reachability == NetworkReachability::NotReachable; }},
      {"sleepTimeout", "-1", true, [](const DeviceFacts& f) { return f.sleepTimeout == DeviceFacts::kNeverSleep; }},
      {"fullScreen", "false", true, [](const DeviceFacts& f) { return !f.fullScreen; }},
      {"fullScreen", "1", true, [](const DeviceFacts& f) { return f.fullScreen; }},
      {"applicationIdentifier", "com.x", true, [](const DeviceFacts& f) { return f.applicationIdentifier == "com.x"; }},
      {"platformName", "IPhonePlayer", true, [](const DeviceFacts& f) { return f.platformName == "IPhonePlayer"; }},
      {"processorCount", "four", false, [](const DeviceFacts& f) { return f.processorCount == 8; }},
      {"processorCount", "4x", false, [](const DeviceFacts& f) { return f.processorCount == 8; }},
      {"processorCount", "", false, [](const DeviceFacts& f) { return f.processorCount == 8; }},
      {"graphicsMemoryMB", "99999999999", false, [](const DeviceFacts& f) { return f.graphicsMemoryMB == 2048; }},
      {"reachability", "Wifi", false,
       [](const DeviceFacts& f) { return f.reachability == NetworkReachability::ViaLocalArea; }},
      {"fullScreen", "yes", false, [](const DeviceFacts& f) { return f.fullScreen; }},
      {"batteryLevel", "50", false, [](const DeviceFacts&) { return true; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + "=" + c.value);
    // A new device starts from the defaults again, so no row sees a fact set by an earlier one.
    // The log belongs to the fixture and has to be cleared by hand.
    ScriptedDevice device;
    log_.Clear();
    EXPECT_EQ(device.SetFact(c.name, c.value), c.accepted);
    EXPECT_TRUE(c.holds(device.Facts()));
    EXPECT_EQ(log_.Lines().empty(), c.accepted);
  }
}

}  // namespace
}  // namespace engine
