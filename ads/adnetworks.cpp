/*
 * Keeps one SDK object per network code in a table shared by the whole process. Get builds a local
 * scripted network the first time an empty slot is asked for, Set swaps a slot's object, and Reset
 * empties the table so that the next Get starts afresh.
 */
#include "ads/adnetworks.h"

#include <array>

#include "platform/services/scriptedadsdk.h"

using namespace engine;

namespace {
std::array<std::shared_ptr<AdSdk>, 4>& Slots() {
  static std::array<std::shared_ptr<AdSdk>, 4> slots;
  return slots;
}
size_t SlotOf(AdNetworkCode code) { return static_cast<size_t>(code); }
}  // namespace

std::shared_ptr<AdSdk> AdNetworks::MakeLocal(AdNetworkCode code) {
  auto sdk = std::make_shared<ScriptedAdSdk>();
  // IronSource and the vendor's network keep their ads loaded by themselves.
  if (code == AdNetworkCode::IronSource) {
    sdk->SetAutoLoad(AdFormat::Interstitial, false);
    sdk->SetAutoLoad(AdFormat::Rewarded, true);
  } else if (code == AdNetworkCode::Vireo) {
    sdk->SetAutoLoad(AdFormat::Interstitial, true);
    sdk->SetAutoLoad(AdFormat::Rewarded, true);
  }
  return sdk;
}

std::shared_ptr<AdSdk> AdNetworks::Get(AdNetworkCode code) {
  // SlotOf turns a negative code into a huge size_t, so the one comparison refuses it as well as
  // codes from 4 up.
  if (code == AdNetworkCode::None || SlotOf(code) >= Slots().size()) return nullptr;
  auto& slot = Slots()[SlotOf(code)];
  if (!slot) slot = MakeLocal(code);
  return slot;
}

void AdNetworks::Set(AdNetworkCode code, std::shared_ptr<AdSdk> sdk) {
  if (code == AdNetworkCode::None || SlotOf(code) >= Slots().size()) return;
  Slots()[SlotOf(code)] = sdk ? std::move(sdk) : MakeLocal(code);
}

void AdNetworks::Reset() {
  for (auto& s : Slots()) s.reset();
}
