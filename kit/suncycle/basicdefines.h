#pragma once
// Constants of the day/night package.
#include <string_view>

namespace QVX::Suncycle {

class BasicDefines {
 public:
  static constexpr std::string_view VERSION = "0.0.3.6";
};

}  // namespace QVX::Suncycle
