/*
 * Turns the listener events of a ScriptedAdSdk into short texts such as "loaded:video" and
 * compares the whole list, so a missing, extra or misplaced event fails. Results come from
 * scripts: queued ones serve the next requests in order, then the default for that format takes
 * over. Events arrive as frames are stepped, so the tests Step or Settle between a request and its
 * check.
 */
#include "platform/services/scriptedadsdk.h"

#include <memory>
#include <string>
#include <vector>

#include "servicesfixture.h"

namespace engine {
namespace {

class ScriptedSdk : public testing::ServicesFixture {
 protected:
  ScriptedSdk() : sdk_(std::make_shared<ScriptedAdSdk>()) {
    AdSdkListener l;
    l.loaded = [this](AdFormat f) { Note("loaded", f); };
    l.loadFailed = [this](AdFormat f, const std::string&) { Note("loadFailed", f); };
    l.opened = [this](AdFormat f) { Note("opened", f); };
    l.showFailed = [this](AdFormat f, const std::string&) { Note("showFailed", f); };
    l.rewarded = [this](AdFormat f) { Note("rewarded", f); };
    l.closed = [this](AdFormat f) { Note("closed", f); };
    sdk_->SetListener(l);
  }
  // Any format other than Rewarded is labelled ":inter".
  void Note(const char* what, AdFormat f) {
    events_.push_back(std::string(what) + (f == AdFormat::Rewarded ? ":video" : ":inter"));
  }
  // Steps until the events stop coming (at most a few seconds).
  void Settle() {
    // 200 frames of 0.02 s make 4 s of engine time, well past the longest load time scripted here,
    // 1 s.
    for (int i = 0; i < 200; ++i) Step();
  }
  std::shared_ptr<ScriptedAdSdk> sdk_;
  std::vector<std::string> events_;
};

TEST_F(ScriptedSdk, LoadsAnswerAfterTheirScriptedTimeNeverInsideTheCall) {
  sdk_->QueueLoad(AdFormat::Rewarded, {AdLoadOutcome::Ready, 1.0f});
  sdk_->Load(AdFormat::Rewarded, "unit");
  EXPECT_TRUE(events_.empty());
  Step(45);  // 0.9 s
  EXPECT_FALSE(sdk_->IsReady(AdFormat::Rewarded));
  // 55 frames make 1.1 s. Checking at 0.9 s and 1.1 s keeps float rounding around the scripted 1.0
  // s from deciding the result.
  Step(10);
  EXPECT_TRUE(sdk_->IsReady(AdFormat::Rewarded));
  EXPECT_EQ(events_, std::vector<std::string>{"loaded:video"});
}

TEST_F(ScriptedSdk, QueuedScriptsServeTheNextRequestsThenTheDefault) {
  sdk_->QueueLoad(AdFormat::Interstitial, {AdLoadOutcome::Fails, 0.0f});
  sdk_->QueueLoad(AdFormat::Interstitial, {AdLoadOutcome::Never, 0.0f});
  sdk_->SetDefaultLoad(AdFormat::Interstitial, {AdLoadOutcome::Ready, 0.0f});
  // The first load takes Fails, the second takes Never and produces no event, and the third falls
  // back to the default Ready. Three calls therefore give two events, and an unanswered load must
  // not block the next one.
  for (int i = 0; i < 3; ++i) {
    sdk_->Load(AdFormat::Interstitial, "unit");
    Settle();
  }
  EXPECT_EQ(events_, (std::vector<std::string>{"loadFailed:inter", "loaded:inter"}));
  EXPECT_EQ(sdk_->CallCount("Load", AdFormat::Interstitial), 3);
}

// The second value in the script says whether a completed show pays a reward. It is true in the
// "closed early" row as well, where no reward may follow.
struct ShowCase {
  const char* name;
  AdShowScript script;
  std::vector<std::string> events;
};

TEST_F(ScriptedSdk, ShowsEndAsScripted) {
  const ShowCase cases[] = {
      {"completes", {AdShowOutcome::Completes, true}, {"opened:video", "rewarded:video", "closed:video"}},
      {"completes without reward", {AdShowOutcome::Completes, false}, {"opened:video", "closed:video"}},
      {"closed early", {AdShowOutcome::ClosedEarly, true}, {"opened:video", "closed:video"}},
      {"fails", {AdShowOutcome::Fails, true}, {"showFailed:video"}},
  };
  for (const auto& c : cases) {
    events_.clear();
    // Fill makes an ad ready without a loaded event, so the expected lists begin with the show
    // itself.
    sdk_->Fill(AdFormat::Rewarded);
    sdk_->QueueShow(AdFormat::Rewarded, c.script);
    sdk_->Show(AdFormat::Rewarded, "placement");
    EXPECT_FALSE(sdk_->IsReady(AdFormat::Rewarded)) << c.name;
    Settle();
    EXPECT_EQ(events_, c.events) << c.name;
  }
  // Four shows were asked for, but the failing one never opened and does not count as played.
  EXPECT_EQ(sdk_->ShowsPlayed(AdFormat::Rewarded), 3);
}

TEST_F(ScriptedSdk, AShowWithNothingLoadedReportsAFailure) {
  sdk_->Show(AdFormat::Interstitial, {});
  Settle();
  EXPECT_EQ(events_, std::vector<std::string>{"showFailed:inter"});
}

TEST_F(ScriptedSdk, ANetworkThatLoadsByItselfStartsOnInitAndReloadsAfterEveryShow) {
  sdk_->SetAutoLoad(AdFormat::Rewarded, true);
  sdk_->SetDefaultLoad(AdFormat::Rewarded, {AdLoadOutcome::Ready, 0.0f});
  sdk_->Initialize("app");
  Settle();
  EXPECT_TRUE(sdk_->IsReady(AdFormat::Rewarded));
  // This show uses up the ad, so being ready again after settling proves that the network reloaded
  // without a Load call.
  sdk_->Show(AdFormat::Rewarded, {});
  Settle();
  EXPECT_TRUE(sdk_->IsReady(AdFormat::Rewarded));
  EXPECT_EQ(sdk_->CallCount("Load", AdFormat::Rewarded), 0);  // its own loads are not calls
  // Initialize concerns no single format; its record carries Interstitial in that field.
  EXPECT_EQ(sdk_->Calls().front(), (AdSdkCall{"Initialize", AdFormat::Interstitial, "app"}));
}

TEST_F(ScriptedSdk, NothingArrivesOnceTheNetworkIsGone) {
  sdk_->Fill(AdFormat::Rewarded);
  sdk_->Show(AdFormat::Rewarded, {});
  // The fixture holds the sole reference, so this destroys the network between the show and its
  // first event; not even "opened" may arrive.
  sdk_.reset();
  Settle();
  EXPECT_TRUE(events_.empty());
}

}  // namespace
}  // namespace engine
