#pragma once
// Layer names (0..31) and tags shared by physics, cameras and game code.
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
 public:
  static int NameToLayer(std::string_view name);  // -1 if unnamed
  static std::string LayerToName(int layer);      // "" if unnamed or out of range
  static void SetLayerName(int layer, std::string name);
  static int GetMask(std::initializer_list<std::string_view> names);
  static constexpr int kDefault = 0;
  static constexpr int kIgnoreRaycast = 2;
  static constexpr int kEverything = ~0;
};

}  // namespace engine
