/*
 * Keeps one slot per kind of ad: a request marks it loading and a deferred callback settles
 * whether it is ready. An interstitial or rewarded show spends the slot, while a loaded banner
 * stays ready and can be hidden and shown again.
 */
#include "platform/services/scriptedadnetwork.h"

#include "platform/services/servicecallbacks.h"

namespace engine {

void ScriptedAdNetwork::Initialize(std::string_view appId) {
  initialized_ = true;
  appId_ = appId;
}

void ScriptedAdNetwork::Request(AdKind kind) {
  AdSlot& slot = Slot(kind);
  ++slot.requests;
  if (slot.loading || slot.ready) return;
  slot.loading = true;
  // The outcome is fixed when asked, as a network answers the request it was sent.
  const bool loads = initialized_ && slot.fill && !failing_;
  ServiceCallbacks::Defer(weak_from_this(), delayFrames_, [this, kind, loads] {
    AdSlot& s = Slot(kind);
    s.loading = false;
    s.ready = loads;
  });
}

bool ScriptedAdNetwork::Play(AdKind kind) {
  AdSlot& slot = Slot(kind);
  if (!slot.ready) return false;
  // Spent before the failure check, so a show on a failing network uses up the ad too.
  slot.ready = false;
  if (failing_) return false;
  ++slot.shows;
  return true;
}

void ScriptedAdNetwork::ShowInterstitial() { Play(AdKind::Interstitial); }

void ScriptedAdNetwork::ShowRewardedVideo(std::function<void(bool rewarded)> done) {
  const bool rewarded = Play(AdKind::Rewarded);
  if (!done) return;
  ServiceCallbacks::Defer(weak_from_this(), delayFrames_, [done = std::move(done), rewarded] { done(rewarded); });
}

void ScriptedAdNetwork::ShowBanner() {
  const AdSlot& banner = Slot(AdKind::Banner);
  if (!banner.ready || failing_) return;
  // Show, show, hide, show counts 2: a repeat while the banner is up adds nothing.
  if (!bannerShown_) ++Slot(AdKind::Banner).shows;
  bannerShown_ = true;
}

}  // namespace engine
