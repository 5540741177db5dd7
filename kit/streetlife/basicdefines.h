#pragma once
// The city-life package's names and version.
#include <string>

namespace QVX::Streetlife {

struct BasicDefines {
  static inline const std::string VERSION = "1.0.5.3";
  static inline const std::string CATCHABLE_ITEMS_CONTAINER_NAME = "_CATCHABLE_ITEMS";
};

}  // namespace QVX::Streetlife
