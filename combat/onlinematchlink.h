#pragma once
// What the combat code asks of the online match it runs in. The match's components
// (built on top of the combat code) fill these in when they wake; outside a match they
// stay empty and every question has its solo answer.
class OnlineMatchLink {
 public:
  OnlineMatchLink() = delete;

  static inline int (*PlayersInRoom)() = nullptr;  // players in the room plus the bots alive here
  static inline void (*RoomCheck)() = nullptr;      // the room keeper's open/close check
  static inline void (*LeaveRoom)() = nullptr;      // leave the room after the result
  static inline void (*PlayersChanged)() = nullptr;  // "UpdateArrayPlayers" to the others
  static inline void (*ForceStart)() = nullptr;     // the master starts the match at once

  static int Players() { return PlayersInRoom ? PlayersInRoom() : 0; }
  static void Call(void (*fn)()) {
    if (fn) fn();
  }
};
