#include "platform/services/scriptedgameservices.h"

#include <algorithm>

#include "platform/services/servicecallbacks.h"

namespace engine {

void ScriptedGameServices::SignIn(std::function<void(bool signedIn)> done) {
  const bool succeeds = signInSucceeds_;
  ServiceCallbacks::Defer(weak_from_this(), delayFrames_, [this, succeeds, done = std::move(done)] {
    signedIn_ = succeeds;
    if (done) done(succeeds);
  });
}

void ScriptedGameServices::ReportScore(std::string_view leaderboardId, std::int64_t score) {
  if (signedIn_) scores_.push_back({std::string(leaderboardId), score});
}

void ScriptedGameServices::UnlockAchievement(std::string_view id) {
  if (!signedIn_ || std::find(achievements_.begin(), achievements_.end(), id) != achievements_.end()) return;
  achievements_.emplace_back(id);
}

}  // namespace engine
