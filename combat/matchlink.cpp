#include "combat/matchlink.h"

#include "combat/online/hitclaims.h"
#include "combat/online/matchrates.h"
#include "combat/online/waitingclaims.h"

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
}

void MatchLink::Uninstall(const MatchLink* link) {
  if (installed == link) installed = nullptr;
}
