#pragma once
// A room's latest place of each moving network object, and what each member has been
// sent of them. The service keeps only the newest place of a view (an older one that a
// member has not had yet is simply replaced) and hands each member the ones due for it
// by distance (interest.h).
#include <cstdint>
#include <vector>

#include "platform/rooms/bodystate.h"

namespace engine {

class StateRelay {
 public:
  // A place from the client that moves the view. `moversBody`: the view is that client's
  // own body, whose place stands for the client's in the distances.
  void Take(const BodyState& s, bool moversBody);
  void Forget(int32_t viewId);  // the view is gone
  void Drop(int32_t actor);     // the member left the room: its places go with it

  // Appends the places due for `actor` at `now` (seconds), sorted by view id, and counts
  // them as sent. A member never gets back the places it sent.
  void Due(int32_t actor, double now, std::vector<BodyState>& out);
  // Appends every place of `sender` that `actor` has not had, due or not: what goes ahead
  // of that sender's next call, so a member sees one sender's traffic in its order.
  void Unsent(int32_t actor, int32_t sender, double now, std::vector<BodyState>& out);

  size_t Views() const { return views_.size(); }

 private:
  struct Latest {
    BodyState state;
    Vector3 at{0.0f};  // the state's position, worked out once
    uint64_t seq = 0;
  };
  struct Sent {
    int32_t viewId = 0;
    uint64_t seq = 0;
    Vector3 at{0.0f};
    double time = 0.0;
  };
  struct Member {
    int32_t actor = 0;
    bool placed = false;
    Vector3 at{0.0f};
    std::vector<Sent> sent;  // sorted by view id
  };
  // The member of that actor number, made if it has none.
  Member& At(int32_t actor);
  // Counts `l` as sent to `m` at `now`; `sent` is where its record is, or belongs.
  static void Record(Member& m, size_t sent, const Latest& l, double now, std::vector<BodyState>& out);

  // Flat and sorted by view id: every delivery walks them side by side.
  std::vector<Latest> views_;
  // Flat and sorted by actor number: every delivery looks its member up.
  std::vector<Member> members_;
  uint64_t nextSeq_ = 1;
};

}  // namespace engine
