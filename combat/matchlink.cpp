#include "combat/matchlink.h"

#include "combat/online/hitclaims.h"

namespace {

MatchLink* installed = nullptr;

}  // namespace

MatchLink* MatchLink::Current() { return installed; }

void MatchLink::Install(MatchLink* link) {
  installed = link;
  HitClaims::Match().Clear();  // a match of its own: nobody's claims carry over
}

void MatchLink::Uninstall(const MatchLink* link) {
  if (installed == link) installed = nullptr;
}
