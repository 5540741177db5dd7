#pragma once
// What the shared combat code asks of the online match it runs in: the room's bots, its
// player bodies, its head-count check and its shot effect. The match handler installs
// itself while it lives; in solo play the soldiers never ask.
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
  // A soldier's gun fired online: the others see its muzzle effect at `at`.
  virtual void ShowFire(const engine::Vector3& at) = 0;
};
