#pragma once
// The argument list of a remote call or of an object's instantiation data.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/mathf.h"

namespace engine {

using RpcArg = std::variant<bool, int32_t, float, std::string, Vector3, std::vector<int32_t>>;
using RpcArgs = std::vector<RpcArg>;

// Reads argument `i` as T; absent when the list is too short or the type differs, so a
// peer's malformed call never reaches a receiver as garbage.
template <class T>
std::optional<T> ArgAt(const RpcArgs& args, size_t i) {
  if (i >= args.size()) return std::nullopt;
  if (const T* p = std::get_if<T>(&args[i])) return *p;
  return std::nullopt;
}

}  // namespace engine
