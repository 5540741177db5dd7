#pragma once
// A level-of-detail group: its levels, finest first, each with the renderers it shows.
// Headless, nothing picks a level by screen size; what the game asks for is recorded:
// a forced level (-1: none) and whether the group is enabled.
#include <vector>

#include "platform/core/component.h"
#include "platform/render/renderer.h"

namespace engine {

struct LOD {
  float screenRelativeTransitionHeight = 0.0f;
  std::vector<Handle<Renderer>> renderers;
};

class LODGroup : public Component {
 public:
  const std::vector<LOD>& GetLODs() const { return lods_; }
  void SetLODs(std::vector<LOD> lods);
  int LodCount() const { return static_cast<int>(lods_.size()); }
  // An index outside the levels (negative included) releases the forcing.
  void ForceLOD(int index);
  int ForcedLOD() const { return forced_; }

 private:
  std::vector<LOD> lods_;
  int forced_ = -1;
};

}  // namespace engine
