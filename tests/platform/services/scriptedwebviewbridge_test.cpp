/*
 * Covers both directions of ScriptedWebViewBridge: calls from the game are recorded with their
 * arguments, and Deliver stands in for the page calling a named method. A delivery waits for the
 * next frame, where the handler registered under that name runs or, if there is none, a warning is
 * logged.
 */
#include "platform/services/scriptedwebviewbridge.h"

#include "servicesfixture.h"

namespace engine {
namespace {

class ScriptedWebView : public testing::ServicesFixture {
 protected:
  ScriptedWebView() { Services::SetWebView(bridge_); }
  std::shared_ptr<ScriptedWebViewBridge> bridge_ = std::make_shared<ScriptedWebViewBridge>();
};

TEST_F(ScriptedWebView, RecordsStaticCallsWithArguments) {
  Services::WebView()->CallStatic("openPage", {"https://example.com/offer", "fullscreen"});
  Services::WebView()->CallStatic("close", {});
  const std::vector<BridgeCall> expected = {{"openPage", {"https://example.com/offer", "fullscreen"}}, {"close", {}}};
  EXPECT_EQ(bridge_->Calls(), expected);
}

TEST_F(ScriptedWebView, CallbacksReachTheNamedMethodOnALaterFrame) {
  std::vector<std::string> got;
  uint64_t frame = 0;
  Services::WebView()->SetCallback("onReward", [&](const WebViewBridge::Args& args) {
    got = args;
    frame = Time::FrameCount();
  });
  bridge_->Deliver("onReward", {"coins", "50"});
  EXPECT_TRUE(got.empty());
  Step();
  EXPECT_EQ(got, (std::vector<std::string>{"coins", "50"}));
  // No frame was stepped before Deliver, so the single Step above is frame 1.
  EXPECT_EQ(frame, 1u);
}

TEST_F(ScriptedWebView, AnUnhandledOrRemovedMethodWarns) {
  int calls = 0;
  bridge_->SetCallback("onClose", [&](const WebViewBridge::Args&) { ++calls; });
  // Setting null removes the handler, and the later delivery warns just as it does for a name that
  // was never registered.
  bridge_->SetCallback("onClose", nullptr);
  bridge_->Deliver("onClose", {});
  bridge_->Deliver("onMissing", {"x"});
  Step();
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(log_.Contains("web view called \"onClose\", which the game does not handle"));
  EXPECT_TRUE(log_.Contains("web view called \"onMissing\", which the game does not handle"));
}

TEST_F(ScriptedWebView, ACallbackMayRemoveItself) {
  int calls = 0;
  // The handler clears its own entry while running, so the bridge has to keep the function alive
  // until it returns.
  bridge_->SetCallback("once", [&](const WebViewBridge::Args&) {
    ++calls;
    bridge_->SetCallback("once", nullptr);
  });
  bridge_->Deliver("once", {});
  // Both deliveries are queued before the step, yet the second finds no handler: the lookup
  // happens when a delivery runs, not when it is queued.
  bridge_->Deliver("once", {});
  Step();
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine
