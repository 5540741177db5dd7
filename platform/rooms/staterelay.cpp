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
  it->at = s.Position();
  it->seq = nextSeq_++;
  if (!moversBody) return;
  Member& m = At(s.sender);
  m.placed = true;
  m.at = s.Position();
}

void StateRelay::Forget(int32_t viewId) {
  auto it = FindView(views_, viewId);
  if (it != views_.end() && it->state.viewId == viewId) views_.erase(it);
  for (Member& m : members_)
    std::erase_if(m.sent, [viewId](const Sent& s) { return s.viewId == viewId; });
}

void StateRelay::Drop(int32_t actor) {
  std::erase_if(members_, [actor](const Member& m) { return m.actor == actor; });
  // Its places of objects that stay (the room's, or all with clean-up off) go too: a
  // later joiner would hear them from a client no longer there. The next mover's place
  // takes their room.
  std::erase_if(views_, [actor](const Latest& l) { return l.state.sender == actor; });
}

StateRelay::Member& StateRelay::At(int32_t actor) {
  auto it = std::lower_bound(members_.begin(), members_.end(), actor, [](const Member& m, int32_t a) { return m.actor < a; });
  if (it == members_.end() || it->actor != actor) {
    Member m;
    m.actor = actor;
    it = members_.insert(it, std::move(m));
  }
  return *it;
}

void StateRelay::Record(Member& m, size_t sent, const Latest& l, double now, std::vector<BodyState>& out) {
  const int32_t viewId = l.state.viewId;
  if (sent == m.sent.size() || m.sent[sent].viewId != viewId)
    m.sent.insert(m.sent.begin() + static_cast<std::ptrdiff_t>(sent), Sent{viewId});
  m.sent[sent] = {viewId, l.seq, l.at, now};
  out.push_back(l.state);
}

void StateRelay::Due(int32_t actor, double now, std::vector<BodyState>& out) {
  Member& m = At(actor);
  const Vector3* place = m.placed ? &m.at : nullptr;
  // Both lists run in view order: walk them side by side instead of looking each up.
  size_t sent = 0;
  for (const Latest& l : views_) {
    const int32_t viewId = l.state.viewId;
    while (sent < m.sent.size() && m.sent[sent].viewId < viewId) ++sent;
    const Sent* s = sent < m.sent.size() && m.sent[sent].viewId == viewId ? &m.sent[sent] : nullptr;
    if (l.state.sender == actor || (s && s->seq >= l.seq)) continue;
    // A member's first place of a view is never held: it is the view's arrival.
    if (s && !interest::Due(place, l.at, s->at, now - s->time)) continue;
    Record(m, sent, l, now, out);
  }
}

void StateRelay::Unsent(int32_t actor, int32_t sender, double now, std::vector<BodyState>& out) {
  // Called for every member a call goes to: a sender moves few views, so look up only those.
  Member* m = nullptr;
  for (const Latest& l : views_) {
    if (l.state.sender != sender || sender == actor) continue;
    if (!m) m = &At(actor);
    auto s = std::lower_bound(m->sent.begin(), m->sent.end(), l.state.viewId,
                              [](const Sent& e, int32_t id) { return e.viewId < id; });
    if (s != m->sent.end() && s->viewId == l.state.viewId && s->seq >= l.seq) continue;
    Record(*m, static_cast<size_t>(s - m->sent.begin()), l, now, out);
  }
}

}  // namespace engine
