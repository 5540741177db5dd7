/*
 * Passes each static call to whichever provider Services::Device() holds at that moment and keeps
 * no state here. The getters ask for a new DeviceFacts and take one field from it, so two reads in
 * a row can differ if the provider or its facts changed in between.
 */
#include "platform/services/device.h"

#include "platform/services/services.h"

namespace engine {

int Device::GraphicsMemorySize() { return Services::Device()->Facts().graphicsMemoryMB; }
int Device::ProcessorCount() { return Services::Device()->Facts().processorCount; }
int Device::MaxTextureSize() { return Services::Device()->Facts().maxTextureSize; }
int Device::GraphicsShaderLevel() { return Services::Device()->Facts().shaderLevel; }
NetworkReachability Device::InternetReachability() { return Services::Device()->Facts().reachability; }
int Device::SleepTimeout() { return Services::Device()->Facts().sleepTimeout; }
// NullDevice ignores this, so after SetSleepTimeout(30) SleepTimeout() still gives -2,
// kSystemSetting.
void Device::SetSleepTimeout(int seconds) { Services::Device()->SetSleepTimeout(seconds); }
bool Device::FullScreen() { return Services::Device()->Facts().fullScreen; }
void Device::SetFullScreen(bool on) { Services::Device()->SetFullScreen(on); }
std::string Device::ApplicationIdentifier() { return Services::Device()->Facts().applicationIdentifier; }
std::string Device::PlatformName() { return Services::Device()->Facts().platformName; }
void Device::OpenURL(std::string_view url) { Services::Device()->OpenURL(url); }
void Device::Quit() { Services::Device()->Quit(); }
std::vector<std::string> Device::OpenedUrls() { return Services::Device()->OpenedUrls(); }

}  // namespace engine
