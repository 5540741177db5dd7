/*
 * Keeps one process-wide table of 32 layer names, where an empty string marks an unnamed layer,
 * and turns names into indices or bit masks.
 */
#include "platform/core/layers.h"

#include <array>

namespace engine {
namespace {
std::array<std::string, 32>& Names() {
  static std::array<std::string, 32> names = [] {
    std::array<std::string, 32> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  for (int i = 0; i < 32; ++i)
    if (!Names()[i].empty() && Names()[i] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer > 31) return {};
  return Names()[static_cast<size_t>(layer)];
}

void LayerMask::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer > 31) return;
  Names()[static_cast<size_t>(layer)] = std::move(name);
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  for (auto n : names) {
    int l = NameToLayer(n);
    // Unknown names add no bit: "Default" and "Water" give 1 | 16 = 17, with or without an unknown
    // third.
    if (l >= 0) mask |= 1 << l;
  }
  return mask;
}

}  // namespace engine
