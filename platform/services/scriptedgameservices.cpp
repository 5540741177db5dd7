/*
 * Records each request at once and hands its answer to ServiceCallbacks::Defer, so `done` runs at
 * a later frame start. Success is decided when the request is made, not when the answer arrives. A
 * report sent in the same frame as the first Authenticate therefore fails, since signedIn_ changes
 * only with the sign-in's answer.
 */
#include "platform/services/scriptedgameservices.h"

#include <algorithm>

#include "platform/services/servicecallbacks.h"

namespace engine {

int ScriptedGameServices::CallCount(std::string_view method) const {
  return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [&](const ServiceCall& c) { return c.method == method; }));
}

void ScriptedGameServices::Answer(bool success, Result done) {
  ServiceCallbacks::Defer(weak_from_this(), delayFrames_, [success, done = std::move(done)] {
    if (done) done(success);
  });
}

void ScriptedGameServices::Authenticate(bool silent, Result done) {
  Record("Authenticate", {silent ? "silent" : "interactive"});
  const bool succeeds = signInSucceeds_;
  ServiceCallbacks::Defer(weak_from_this(), delayFrames_, [this, succeeds, done = std::move(done)] {
    // Set before `done` runs, so a report made inside `done` already sees the new state.
    signedIn_ = succeeds;
    if (done) done(succeeds);
  });
}

void ScriptedGameServices::ReportProgress(std::string_view achievementId, double progress, Result done) {
  // The fraction is cut off: 99.9 is recorded as "99".
  Record("ReportProgress", {std::string(achievementId), std::to_string(static_cast<int>(progress))});
  Answer(signedIn_, std::move(done));
}

void ScriptedGameServices::ReportScore(std::int64_t score, std::string_view leaderboardId, Result done) {
  Record("ReportScore", {std::to_string(score), std::string(leaderboardId)});
  Answer(signedIn_, std::move(done));
}

}  // namespace engine
