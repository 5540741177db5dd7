#pragma once
// Constants of the front-end and arena package.
#include <string_view>

namespace QVX::Fieldkit {

class BasicDefines {
 public:
  static constexpr std::string_view VERSION = "2.1.9.6";
};

}  // namespace QVX::Fieldkit
