#pragma once
// Arguments that make a message exactly so many bytes on the wire, for tests that fill
// a limit to its last byte.
#include <algorithm>
#include <string>

#include "platform/rooms/rpcargs.h"
#include "platform/rooms/wire.h"

namespace roomstest {

// The arguments that make `bytesOf(args)` come to `want`: strings, each at most the
// longest a string may be; short of `want` only if no such list exists (callers check).
template <class BytesOf>
engine::RpcArgs SizedArgs(size_t want, BytesOf bytesOf) {
  constexpr size_t kEach = 1 + 2;  // an argument's tag and a string's length
  const size_t bare = bytesOf(engine::RpcArgs{});
  engine::RpcArgs args;
  if (want < bare) return args;
  size_t left = want - bare;
  while (left >= kEach) {
    size_t take = std::min(left, kEach + engine::kMaxStringBytes);
    if (left - take != 0 && left - take < kEach) take = left - kEach;  // room for one more
    args.push_back(std::string(take - kEach, 'x'));
    left -= take;
  }
  return args;
}

// A message's bytes on the wire.
template <class M>
size_t WireBytes(const M& message) {
  return engine::wire::Encode(message).size();
}

}  // namespace roomstest
