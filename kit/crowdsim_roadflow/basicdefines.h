#pragma once
// The package joining road traffic and pedestrians: its version.
#include <string>

namespace QVX::Crowdsim_Roadflow {

struct BasicDefines {
  static inline const std::string VERSION = "1.1.5.2";
};

}  // namespace QVX::Crowdsim_Roadflow
