#include "combat/matchlink.h"

#include "combat/online/droppedcall.h"
#include "combat/online/hitclaims.h"
#include "combat/online/matchrates.h"
#include "combat/online/waitingclaims.h"
#include "platform/rooms/roomsservice.h"

namespace {

MatchLink* installed = nullptr;

}  // namespace

MatchLink* MatchLink::Current() { return installed; }

void MatchLink::Install(MatchLink* link) {
  installed = link;
  // A match of its own: nobody's claims or rates carry over.
  HitClaims::Match().Clear();
  WaitingClaims::Match().Clear();
  matchrates::Clear();
  // A call the rooms client refuses is told like one the match's rules refuse: a few
  // lines a second for each member.
  if (engine::RoomsClient* rooms = engine::RoomsService::FindClient()) rooms->SetDroppedTeller(droppedcall::Warn);
}

void MatchLink::Uninstall(const MatchLink* link) {
  if (installed == link) installed = nullptr;
}
