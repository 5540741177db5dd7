/*
 * Keeps the forced level either -1 or an index into the current levels, even after the list is
 * replaced.
 */
#include "platform/render/lodgroup.h"

namespace engine {

void LODGroup::SetLODs(std::vector<LOD> lods) {
  lods_ = std::move(lods);
  if (forced_ >= LodCount()) forced_ = -1;
}

void LODGroup::ForceLOD(int index) { forced_ = index >= 0 && index < LodCount() ? index : -1; }

}  // namespace engine
