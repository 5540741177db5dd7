/*
 * Gathers the names and prefixes that the package's scene objects go by, as inline constants, so
 * that one definition is shared by all the sources that include it.
 */
#pragma once
// The pedestrian package's names and version.
#include <string>

#include "kit/foundations/basicdefines.h"

namespace QVX::Crowdsim {

struct BasicDefines {
  static inline const std::string VERSION = "1.2.2.4";
  static inline const std::string MAIN_PATH = "Assets/QVX/[SYSTEMS] Crowdsim/";  // authoring only
  static inline const std::string INDIVIDUAL_PATH_PREFIX = "IndividualPath_";
  static inline const std::string NORMAL_INDIVIDUAL_PATH_POINT_PREFIX = "NormalPoint_";
  static inline const std::string SPECIAL_INDIVIDUAL_PATH_POINT_PREFIX = "SpecialPoint_";
  static inline const std::string INDIVIDUALS_CONTAINER_NAME = "INDIVIDUALS_CONTAINER";
  static inline const std::string INDIVIDUAL_HANDLER_NAME = "IndividualHandler";
  static inline const std::string SCARY_ZONES_CONTAINER_NAME = "_SCARY_ZONES";
  static inline const std::string NO_HANDLER_WARNING = "Warning: There is no IndividualHandler in the scene!";
  // A reference to the kit's own value and not a copy, so both names stand for the same position
  // and comparing with either gives the same answer.
  static inline const engine::Vector3& TOO_FAR_POSITION = QVX::Basics::BasicDefines::TOO_FAR_POSITION;
};

}  // namespace QVX::Crowdsim
