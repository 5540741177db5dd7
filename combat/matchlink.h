#pragma once
// What the shared combat code asks of the online match it runs in: the room's bots, its
// player bodies, its head count and open/close check, its shot effect, the leave after
// the result and the local networked body's animations. The match handler installs
// itself while it lives; without one every question has its solo answer.
#include "platform/core/core.h"

class MatchLink {
 public:
  virtual ~MatchLink() = default;

  // The match of the current combat scene; null when none is installed.
  static MatchLink* Current();
  static void Install(MatchLink* link);
  // Only the installed link removes itself: a newer scene's handler stays.
  static void Uninstall(const MatchLink* link);

  // A bot's first frame on this client: it joins the match's list.
  virtual void AddBot(engine::GameObject& bot) = 0;
  // Bot `index` of the list in the order they started; null outside the list or gone.
  virtual engine::GameObject* BotAt(int index) const = 0;
  virtual int BotCount() const = 0;
  // The player bodies of the room as last counted.
  virtual int PlayerObjectCount() const = 0;
  // The room's open/close check and alive recount.
  virtual void RoomCheck() = 0;
  // A soldier's gun fired online: the others see its muzzle effect at `at`, and hear that
  // the bot of view `bot` fires.
  virtual void ShowFire(const engine::Vector3& at, int32_t bot) = 0;
  // Players in the room plus the bots alive on this client; 0 outside a room.
  virtual int PlayersInRoom() const = 0;
  // Leaves the room after the match result.
  virtual void LeaveRoom() = 0;
  // The local player's body went: the others refresh their lists of player bodies.
  virtual void PlayersChanged() = 0;
  // The master starts the match at once (a desktop key).
  virtual void ForceStart() = 0;
  // The waiting area is over here: the flight has begun.
  virtual bool FightStarted() const = 0;
  // The local networked body plays its shot (and shows it to the others), its reload,
  // its crouch (`down`) or standing up.
  virtual void BodyShoot() = 0;
  virtual void BodyReload() = 0;
  virtual void BodyCrouch(bool down) = 0;

  // The head count, 0 without a match.
  static int Players() {
    const MatchLink* link = Current();
    return link ? link->PlayersInRoom() : 0;
  }
};
