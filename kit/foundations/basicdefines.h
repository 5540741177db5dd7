#pragma once
// Kit-wide constants of the basics package.
#include <string_view>

#include "platform/core/mathf.h"

namespace QVX::Basics {

class BasicDefines {
 public:
  static constexpr std::string_view VERSION = "2.2.3.2";
  // The kit's position for "not set": parked objects wait there, searches start there.
  static inline const engine::Vector3 TOO_FAR_POSITION{99999.0f, 99999.0f, 99999.0f};
  // Component-wise multiplier that drops the height of a vector.
  static inline const engine::Vector3 Y_NULLIFY_VECTOR{1.0f, 0.0f, 1.0f};
  static constexpr std::string_view NOT_DEFINED = "NOT_DEFINED";
};

}  // namespace QVX::Basics

namespace QVX::Generic {
// The generic bases ship inside the basics package and share its constants.
using BasicDefines = QVX::Basics::BasicDefines;
}  // namespace QVX::Generic
