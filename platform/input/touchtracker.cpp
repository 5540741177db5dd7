/*
 * Matches the current finger list against the touches kept from the last Sample and derives each
 * phase from the difference. Call it once per frame: every call drops the touches that ended in
 * the previous one and measures movement since then. touches_ is a copy rebuilt at the end, so
 * readers see finished phases.
 */
#include "platform/input/touchtracker.h"

#include <algorithm>

namespace engine {

namespace {
bool Finished(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }
}  // namespace

TouchTracker::Tracked* TouchTracker::Find(int fingerId) {
  auto it =
      std::find_if(tracked_.begin(), tracked_.end(), [&](const Tracked& t) { return t.touch.fingerId == fingerId; });
  return it == tracked_.end() ? nullptr : &*it;
}

bool TouchTracker::Ignored(int fingerId) const {
  return std::find(ignored_.begin(), ignored_.end(), fingerId) != ignored_.end();
}

void TouchTracker::Sample(const std::vector<InputState::Finger>& fingers, bool multiTouch) {
  // Finished touches were reported once already. Dropping them first lets the same finger id begin
  // again and frees the single-touch slot.
  std::erase_if(tracked_, [](const Tracked& t) { return Finished(t.touch.phase); });
  std::erase_if(ignored_, [&](int id) {
    return std::none_of(fingers.begin(), fingers.end(), [&](const InputState::Finger& f) { return f.fingerId == id; });
  });
  for (Tracked& t : tracked_) t.seen = false;

  for (const InputState::Finger& f : fingers) {
    if (Ignored(f.fingerId)) {
      // It stays ignored until it lifts; landing again makes it a new touch.
      if (!f.pressed) {
        if (!f.down) std::erase(ignored_, f.fingerId);
        continue;
      }
      // A new press makes the finger eligible again, but the single-touch check below can still
      // put it back on the list.
      std::erase(ignored_, f.fingerId);
    }
    Tracked* t = Find(f.fingerId);
    if (!t) {
      // A touch that ended earlier in this loop is still in tracked_, so a finger landing in that
      // same frame is ignored too.
      if (!multiTouch && !tracked_.empty()) {
        ignored_.push_back(f.fingerId);
        continue;
      }
      tracked_.push_back({Touch{f.fingerId, TouchPhase::Began, f.position, Vector2{0.0f}}});
      t = &tracked_.back();
    } else if (f.pressed) {
      // The id was pressed again while tracked, so it restarts with a zero delta and the jump is
      // not read as a move.
      t->touch = Touch{f.fingerId, TouchPhase::Began, f.position, Vector2{0.0f}};
    } else {
      Vector2 delta = f.position - t->touch.position;
      // Going from (100, 200) to (103, 200) gives (3, 0) and Moved. A lift keeps its last delta as
      // well.
      t->touch.deltaPosition = delta;
      t->touch.position = f.position;
      if (!f.down) t->touch.phase = f.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
      else t->touch.phase = delta == Vector2{0.0f} ? TouchPhase::Stationary : TouchPhase::Moved;
    }
    t->seen = true;
    t->canceled = f.canceled;
  }

  // Lifted within the frame it began, or gone from the screen: it ends now.
  for (Tracked& t : tracked_) {
    if (t.seen || Finished(t.touch.phase)) continue;
    // The finger is missing from the list, so the flag remembered from its last sample decides
    // between the two endings.
    t.touch.phase = t.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
    t.touch.deltaPosition = Vector2{0.0f};
  }

  touches_.clear();
  for (const Tracked& t : tracked_) touches_.push_back(t.touch);
}

}  // namespace engine
