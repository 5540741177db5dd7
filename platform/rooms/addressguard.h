#pragma once
// The share of the service one source address has, over all its connections: bytes a
// second and joins, as a peer's but larger. An address's record outlives its
// connections until its budgets would have refilled, so a client that reconnects finds
// its address's budget as it left it. Records of addresses with nobody connected are
// capped in number; past the cap the one left longest ago is forgotten.
#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "platform/core/tokenbucket.h"
#include "platform/rooms/roomlimits.h"

namespace engine {

// An IPv4 source address; 0 is none (the embedded service's peers).
using SourceAddress = uint32_t;

class AddressGuard {
 public:
  void SetLimits(const RoomsLimits& limits) { limits_ = limits; }
  // `now`: the host's clock in seconds; it never goes back.
  void Connected(SourceAddress address, double now);
  void Left(SourceAddress address, double now);
  // Takes `bytes` if the address has them; an address of 0 always has.
  bool MaySpend(SourceAddress address, double now, double bytes);
  void Spend(SourceAddress address, double bytes);
  bool MayJoin(SourceAddress address, double now);
  void ChargeJoin(SourceAddress address, double bytes);
  // Forgets the records of addresses nobody uses whose budgets are full again by `now`.
  void Forget(double now);
  size_t Kept() const { return records_.size(); }

 private:
  struct Record {
    explicit Record(const RoomsLimits& l)
        : bytes(l.addressBytesPerSecond, l.addressBurstBytes), joins(l.addressJoinBytesPerSecond, l.addressJoinBurstBytes) {}
    TokenBucket bytes;
    TokenBucket joins;
    size_t peers = 0;
    double leftAt = 0.0;
  };
  Record* Find(SourceAddress address, double now);
  void MakeRoom();

  RoomsLimits limits_;
  std::unordered_map<SourceAddress, Record> records_;
  size_t idle_ = 0;  // records with no connection
};

}  // namespace engine
