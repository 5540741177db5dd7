/*
 * Limits each source address with two token buckets, one for bytes and one for joins, shared by
 * its connections. The May calls refill and test, while Spend and ChargeJoin only deduct, so a
 * caller asks first and charges afterwards. Address 0 and addresses without a record are not
 * limited. idle_ must equal the number of records with no peers, so every step to or from zero
 * adjusts it.
 */
#include "platform/rooms/addressguard.h"

#include <iterator>

namespace engine {

AddressGuard::Record* AddressGuard::Find(SourceAddress address, double now) {
  if (address == 0) return nullptr;
  auto it = records_.find(address);
  if (it == records_.end()) return nullptr;
  it->second.bytes.FillTo(now);
  it->second.joins.FillTo(now);
  return &it->second;
}

void AddressGuard::Connected(SourceAddress address, double now) {
  if (address == 0) return;
  auto it = records_.find(address);
  if (it == records_.end()) {
    // Runs before the insertion, because a new record still has zero peers and could be picked for
    // removal.
    MakeRoom();
    it = records_.try_emplace(address, limits_).first;
    it->second.bytes.FillTo(now);
    it->second.joins.FillTo(now);
  } else if (it->second.peers == 0) {
    // A returning address keeps its old record and spent budgets.
    --idle_;
  }
  ++it->second.peers;
}

void AddressGuard::Left(SourceAddress address, double now) {
  auto it = records_.find(address);
  if (address == 0 || it == records_.end() || it->second.peers == 0) return;
  if (--it->second.peers > 0) return;
  it->second.leftAt = now;
  ++idle_;
}

void AddressGuard::MakeRoom() {
  // Only records nobody uses are forgotten: those of connected addresses are bounded
  // by the connections.
  while (idle_ >= limits_.maxAddressesKept && idle_ > 0) {
    // A linear scan for each removal. The idle_ > 0 test guarantees that it finds a record to
    // erase, even with a cap of 0.
    auto oldest = records_.end();
    for (auto it = records_.begin(); it != records_.end(); ++it)
      if (it->second.peers == 0 && (oldest == records_.end() || it->second.leftAt < oldest->second.leftAt)) oldest = it;
    records_.erase(oldest);
    --idle_;
  }
}

bool AddressGuard::MaySpend(SourceAddress address, double now, double bytes) {
  Record* r = Find(address, now);
  return !r || r->bytes.Tokens() >= bytes;
}

void AddressGuard::Spend(SourceAddress address, double bytes) {
  auto it = records_.find(address);
  if (address != 0 && it != records_.end()) it->second.bytes.Charge(bytes);
}

bool AddressGuard::MayJoin(SourceAddress address, double now) {
  Record* r = Find(address, now);
  return !r || r->joins.InCredit();
}

void AddressGuard::ChargeJoin(SourceAddress address, double bytes) {
  auto it = records_.find(address);
  if (address != 0 && it != records_.end()) it->second.joins.Charge(bytes);
}

void AddressGuard::Forget(double now) {
  for (auto it = records_.begin(); it != records_.end();) {
    const Record& r = it->second;
    // Both budgets must be full, so forgetting the record wipes out no debt.
    if (r.peers == 0 && r.bytes.FullBy(now) && r.joins.FullBy(now)) {
      it = records_.erase(it);
      --idle_;
    } else {
      ++it;
    }
  }
}

}  // namespace engine
