#include "combat/matchlink.h"

namespace {

MatchLink* installed = nullptr;

}  // namespace

MatchLink* MatchLink::Current() { return installed; }

void MatchLink::Install(MatchLink* link) { installed = link; }

void MatchLink::Uninstall(const MatchLink* link) {
  if (installed == link) installed = nullptr;
}
