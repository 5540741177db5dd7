#pragma once
// Constants of the pedestrian package.
#include <string_view>

#include "kit/foundations/basicdefines.h"

namespace QVX::Crowdsim {

class BasicDefines {
 public:
  static constexpr std::string_view VERSION = "1.2.2.4";
  static constexpr std::string_view MAIN_PATH = "Assets/QVX/[SYSTEMS] Crowdsim/";
  static constexpr std::string_view INDIVIDUAL_PATH_PREFIX = "IndividualPath_";
  static constexpr std::string_view NORMAL_INDIVIDUAL_PATH_POINT_PREFIX = "NormalPoint_";
  static constexpr std::string_view SPECIAL_INDIVIDUAL_PATH_POINT_PREFIX = "SpecialPoint_";
  static constexpr std::string_view INDIVIDUALS_CONTAINER_NAME = "INDIVIDUALS_CONTAINER";
  static constexpr std::string_view INDIVIDUAL_HANDLER_NAME = "IndividualHandler";
  static constexpr std::string_view NO_HANDLER_WARNING = "Warning: There is no IndividualHandler in the scene!";
  static inline const engine::Vector3& TOO_FAR_POSITION = QVX::Basics::BasicDefines::TOO_FAR_POSITION;
};

}  // namespace QVX::Crowdsim
