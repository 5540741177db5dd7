#pragma once
// Constants of the missions package.
#include <string_view>

namespace QVX::Questline {

class BasicDefines {
 public:
  static constexpr std::string_view VERSION = "0.0.3.6";
  static constexpr int MAX_ITEMS_TO_SAVE = 40;
  static constexpr int MAX_MISSIONS = 200;
};

}  // namespace QVX::Questline
