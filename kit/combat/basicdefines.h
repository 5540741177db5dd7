#pragma once
// Constants of the hero and combat package.
#include <string_view>

namespace QVX::Armory {

class BasicDefines {
 public:
  static constexpr std::string_view VERSION = "1.1.8.8";
};

}  // namespace QVX::Armory
