#pragma once
// Constants of the hero and combat package.
#include <string_view>

namespace QVX::Armory {

class BasicDefines {
 public:
  static constexpr std::string_view VERSION = "1.1.8.8";
  static constexpr int MAX_SAVED_STAGES = 100;
  static constexpr int MAX_SAVED_WEAPONS = 100;
};

}  // namespace QVX::Armory
