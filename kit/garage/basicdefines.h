#pragma once
// Constants of the garage package (cars, their AI and race helpers).
#include <string_view>

namespace QVX::Garage {

class BasicDefines {
 public:
  static constexpr std::string_view VERSION = "1.3.4.1";
};

}  // namespace QVX::Garage
