#pragma once
// How a remote call this client will not act on is told: one warning that names the
// member who sent it (its name cleaned, as a peer chose it), a few a second per member
// at most, so a flood of refused calls never floods the log.
#include <cstdint>
#include <string>

#include "platform/rooms/rpccall.h"

namespace droppedcall {

inline constexpr double kLinesPerSecond = 2.0;
inline constexpr double kLinesAtOnce = 4.0;

// "<method> from <sender> dropped: <why>", unless that sender's lines are spent.
void Warn(const engine::RpcCall& call, const std::string& why);

}  // namespace droppedcall
