#include "platform/net/netservice.h"

#include <algorithm>
#include <exception>

#include "platform/core/cleantext.h"
#include "platform/core/log.h"
#include "platform/core/stopsignal.h"
#include "platform/net/connection.h"
#include "platform/net/http.h"
#include "platform/net/parsedurl.h"

namespace engine {
namespace {

constexpr std::chrono::milliseconds kStopCheck{50};  // how soon a lockstep wait sees a stop signal

}  // namespace

NetService::~NetService() { mail_->cancelled = true; }

void NetService::Start(std::shared_ptr<HttpRequest> request, double timeoutSeconds, size_t maxBytes,
                       std::shared_ptr<HttpTransport> transport) {
  const uint64_t order = made_++;
  const auto deadline =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeoutSeconds));
  std::string url = request->Url();
  {
    std::lock_guard lock(mail_->mutex);
    mail_->pending[order] = {std::move(request), deadline};
  }
  if (!transport->RunsOnWorker()) {
    mail_->Arrive(order, transport->Get(url, timeoutSeconds, maxBytes, &mail_->cancelled));
    return;
  }
  // The whole wait counts, the time in the queue included.
  workers_.Submit([mail = mail_, order, url = std::move(url), transport = std::move(transport), deadline, maxBytes] {
    HttpResponse response{0, {}, kRequestTimedOut};
    const std::chrono::duration<double> left = deadline - Clock::now();
    try {
      if (left.count() > 0) response = transport->Get(url, left.count(), maxBytes, &mail->cancelled);
    } catch (const std::exception&) {
      response = HttpResponse{0, {}, "request failed"};
    }
    mail->Arrive(order, std::move(response));
  });
}

void NetService::Mailbox::Arrive(uint64_t order, HttpResponse response) {
  {
    std::lock_guard lock(mutex);
    auto it = pending.find(order);
    if (it == pending.end()) return;  // given up on already
    arrived.push_back({order, std::move(it->second.request), std::move(response)});
    pending.erase(it);
  }
  arrivedSignal.notify_all();
}

size_t NetService::ArrivedCount() const {
  std::lock_guard lock(mail_->mutex);
  return mail_->arrived.size();
}

void NetService::GiveUpLate(std::vector<Arrival>& into, Clock::time_point now) {
  for (auto it = mail_->pending.begin(); it != mail_->pending.end();) {
    if (now < it->second.deadline + kLateGrace) {
      ++it;
      continue;
    }
    into.push_back({it->first, std::move(it->second.request), {0, {}, kRequestTimedOut}});
    it = mail_->pending.erase(it);
  }
}

void NetService::OnFrameStart() {
  std::vector<Arrival> batch;
  const bool lockstep = Http::Lockstep();
  {
    std::unique_lock lock(mail_->mutex);
    // Only this thread starts requests, so none is added while it waits. Each one ends
    // by its deadline, and this wait ends with the last of them at the latest, or soon
    // after a stop signal: then what has not come in stays pending, as in a paced run.
    if (lockstep && !mail_->pending.empty()) {
      Clock::time_point last = Clock::time_point::min();
      for (const auto& [order, p] : mail_->pending) last = std::max(last, p.deadline);
      bool done = false;
      while (!done && !StopSignal::Received()) {
        const Clock::time_point until = std::min(last + kLateGrace, Clock::now() + kStopCheck);
        done = mail_->arrivedSignal.wait_until(lock, until, [this] { return mail_->pending.empty(); }) ||
               until == last + kLateGrace;
      }
      GiveUpLate(batch, done ? Clock::time_point::max() : Clock::now());
    } else {
      GiveUpLate(batch, Clock::now());
    }
    batch.insert(batch.end(), std::make_move_iterator(mail_->arrived.begin()),
                 std::make_move_iterator(mail_->arrived.end()));
    mail_->arrived.clear();
  }
  if (lockstep)
    std::sort(batch.begin(), batch.end(), [](const Arrival& a, const Arrival& b) { return a.order < b.order; });
  // Callbacks may start requests; those arrive for a later frame.
  for (auto& a : batch) {
    a.request->Complete(std::move(a.response));
    if (a.request->Error().empty()) continue;
    // The address came from a feed or a server's redirect, the error may quote either.
    auto url = ParsedUrl::Parse(a.request->Url());
    Debug::Log("HTTP GET " + (url ? CleanText(url->ForLog()) : std::string("(malformed URL)")) + " failed: " +
               CleanText(a.request->Error()));
  }
}

}  // namespace engine
