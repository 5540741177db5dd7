/*
 * Keeps the road traffic package's fixed names in one place, so code that builds an object's name
 * and code that looks for it can use the same text. The inline members give the whole program one
 * copy of each string.
 */
#pragma once
// The road traffic package's names and version.
#include <string>

namespace QVX::Roadflow {

struct BasicDefines {
  static inline const std::string VERSION = "1.2.3.3";
  static inline const std::string MAIN_PATH = "Assets/QVX/[SYSTEMS] Roadflow/";  // authoring only
  static inline const std::string TRAFFIC_PATH_PREFIX = "TrafficPath_";
  static inline const std::string NORMAL_VEHICLE_PATH_POINT_PREFIX = "NormalPoint_";
  static inline const std::string SPECIAL_VEHICLE_PATH_POINT_PREFIX = "SpecialPoint_";
  static inline const std::string TRAFFIC_VEHICLES_CONTAINER_NAME = "TRAFFIC_VEHICLES_CONTAINER";
  static inline const std::string TRAFFIC_VEHICLES_HANDLER_NAME = "TrafficVehicleHandler";
  static inline const std::string NOT_DEFINED = "NOT_DEFINED";
};

}  // namespace QVX::Roadflow
