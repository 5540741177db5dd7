/*
 * Plays load and show scripts against one state per format and reports the results to the listener
 * in later frames. A load takes the next queued script, or the default, and sets ready when its
 * time has passed; a show clears ready and queues its events. With auto-load on, the end of a show
 * starts the next load.
 */
#include "platform/services/scriptedadsdk.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/services/servicecallbacks.h"

namespace engine {

// Calls without a format are recorded as Interstitial, so CallCount("Initialize",
// AdFormat::Rewarded) is 0.
int ScriptedAdSdk::CallCount(std::string_view op, AdFormat format) const {
  return static_cast<int>(
      std::count_if(calls_.begin(), calls_.end(), [&](const AdSdkCall& c) { return c.op == op && c.format == format; }));
}

void ScriptedAdSdk::Initialize(std::string_view appId) {
  calls_.push_back({"Initialize", AdFormat::Interstitial, std::string(appId)});
  initialized_ = true;
  for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded})
    if (Slot(f).autoLoad) StartLoad(f);
}

void ScriptedAdSdk::Load(AdFormat format, std::string_view unitId) {
  calls_.push_back({"Load", format, std::string(unitId)});
  StartLoad(format);
}

void ScriptedAdSdk::SetPaused(bool paused) {
  calls_.push_back({"SetPaused", AdFormat::Interstitial, paused ? "true" : "false"});
  paused_ = paused;
}

void ScriptedAdSdk::After(float seconds, std::function<void()> fn) {
  if (!Engine::CurrentOrNull()) {
    ServiceCallbacks::Defer(weak_from_this(), 1, std::move(fn));  // dropped, with a warning
    return;
  }
  Poll(Time::UnscaledTime() + (seconds > 0.0f ? seconds : 0.0f), std::make_shared<std::function<void()>>(std::move(fn)));
}

void ScriptedAdSdk::Poll(float due, std::shared_ptr<std::function<void()>> fn) {
  ServiceCallbacks::Defer(weak_from_this(), 1, [this, due, fn] {
    if (Time::UnscaledTime() + 1e-6f >= due) (*fn)();
    else Poll(due, fn);
  });
}

void ScriptedAdSdk::Emit(int frames, std::function<void(const AdSdkListener&)> event) {
  ServiceCallbacks::Defer(weak_from_this(), frames, [this, event = std::move(event)] {
    const AdSdkListener listener = listener_;  // a handler may replace the listener
    event(listener);
  });
}

void ScriptedAdSdk::StartLoad(AdFormat format) {
  FormatState& s = Slot(format);
  // Returns before a script is taken, so a repeated Load does not use up the queue.
  if (s.loading || s.ready) return;
  AdLoadScript script = s.defaultLoad;
  if (!s.loads.empty()) {
    script = s.loads.front();
    s.loads.pop_front();
  }
  // The script is already off the queue and loading stays false, so the next Load moves on to the
  // next script.
  if (script.outcome == AdLoadOutcome::Never) return;  // the request is lost without an answer
  s.loading = true;
  After(script.afterSeconds, [this, format, script] {
    FormatState& st = Slot(format);
    st.loading = false;
    const AdSdkListener listener = listener_;
    if (script.outcome == AdLoadOutcome::Ready) {
      // Set before the events, so a handler that calls Show at once finds the ad ready.
      st.ready = true;
      if (listener.loaded) listener.loaded(format);
      if (listener.availabilityChanged) listener.availabilityChanged(format, true);
    } else if (listener.loadFailed) {
      listener.loadFailed(format, "no fill");
    }
  });
}

void ScriptedAdSdk::Show(AdFormat format, std::string_view placement) {
  calls_.push_back({"Show", format, std::string(placement)});
  FormatState& s = Slot(format);
  // No show script is used up here, and no auto-load follows.
  if (!s.ready) {
    Emit(1, [format](const AdSdkListener& l) {
      if (l.showFailed) l.showFailed(format, "no ad loaded");
    });
    return;
  }
  s.ready = false;
  AdShowScript script = s.defaultShow;
  if (!s.shows.empty()) {
    script = s.shows.front();
    s.shows.pop_front();
  }
  Emit(1, [format](const AdSdkListener& l) {
    if (l.availabilityChanged) l.availabilityChanged(format, false);
  });
  if (script.outcome == AdShowOutcome::Fails) {
    Emit(1, [this, format](const AdSdkListener& l) {
      if (l.showFailed) l.showFailed(format, "show failed");
      // Runs after the listener, so if its handler has already started a load, this one does
      // nothing.
      ShowEnded(format);
    });
    return;
  }
  ++s.played;
  // An ad closed early earns nothing, even though rewarded is true by default.
  const bool reward = script.outcome == AdShowOutcome::Completes && script.rewarded;
  Emit(1, [format](const AdSdkListener& l) {
    if (l.opened) l.opened(format);
  });
  if (reward)
    Emit(2, [format](const AdSdkListener& l) {
      if (l.rewarded) l.rewarded(format);
    });
  // Closing waits 3 frames with or without a reward: opened comes at 1, rewarded at 2, closed at
  // 3.
  Emit(3, [this, format](const AdSdkListener& l) {
    if (l.closed) l.closed(format);
    ShowEnded(format);
  });
}

void ScriptedAdSdk::ShowEnded(AdFormat format) {
  if (Slot(format).autoLoad) StartLoad(format);
}

}  // namespace engine
