#include "platform/rooms/staterelay.h"

#include <algorithm>

#include "platform/rooms/interest.h"

namespace engine {
namespace {

template <class V>
auto FindView(V& list, int32_t viewId) {
  return std::lower_bound(list.begin(), list.end(), viewId, [](const auto& e, int32_t id) { return e.state.viewId < id; });
}

}  // namespace

void StateRelay::Take(const BodyState& s, bool moversBody) {
  auto it = FindView(views_, s.viewId);
  if (it == views_.end() || it->state.viewId != s.viewId) it = views_.insert(it, Latest{});
  it->state = s;
  it->seq = nextSeq_++;
  if (!moversBody) return;
  Member& m = members_[s.sender];
  m.placed = true;
  m.at = s.Position();
}

void StateRelay::Forget(int32_t viewId) {
  auto it = FindView(views_, viewId);
  if (it != views_.end() && it->state.viewId == viewId) views_.erase(it);
  for (auto& [actor, m] : members_)
    std::erase_if(m.sent, [viewId](const Sent& s) { return s.viewId == viewId; });
}

void StateRelay::Drop(int32_t actor) {
  members_.erase(actor);
  // Its places of objects that stay (the room's, or all with clean-up off) go too: a
  // later joiner would hear them from a client no longer there. The next mover's place
  // takes their room.
  std::erase_if(views_, [actor](const Latest& l) { return l.state.sender == actor; });
}

template <class Pick>
void StateRelay::Hand(int32_t actor, double now, std::vector<BodyState>& out, Pick pick) {
  Member& m = members_[actor];
  // Both lists run in view order: walk them side by side instead of looking each up.
  size_t sent = 0;
  for (const Latest& l : views_) {
    const int32_t viewId = l.state.viewId;
    while (sent < m.sent.size() && m.sent[sent].viewId < viewId) ++sent;
    const bool known = sent < m.sent.size() && m.sent[sent].viewId == viewId;
    if (l.state.sender == actor || (known && m.sent[sent].seq >= l.seq)) continue;
    const Vector3 at = l.state.Position();
    if (!pick(m, l, known ? &m.sent[sent] : nullptr, at)) continue;
    if (!known) m.sent.insert(m.sent.begin() + static_cast<std::ptrdiff_t>(sent), Sent{viewId});
    m.sent[sent] = {viewId, l.seq, at, now};
    out.push_back(l.state);
  }
}

void StateRelay::Due(int32_t actor, double now, std::vector<BodyState>& out) {
  // A member's first place of a view is never held: it is the view's arrival.
  Hand(actor, now, out, [now](const Member& m, const Latest&, const Sent* s, const Vector3& at) {
    return !s || interest::Due(m.placed ? &m.at : nullptr, at, s->at, now - s->time);
  });
}

void StateRelay::Unsent(int32_t actor, int32_t sender, double now, std::vector<BodyState>& out) {
  Hand(actor, now, out, [sender](const Member&, const Latest& l, const Sent*, const Vector3&) { return l.state.sender == sender; });
}

}  // namespace engine
