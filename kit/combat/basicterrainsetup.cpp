/*
 * At Start, looks up the terrain beside it and copies one row of a fixed table into its settings.
 */
#include "kit/combat/basicterrainsetup.h"

#include <array>

#include "kit/foundations/genericsceneconfiguration.h"
#include "platform/render/terrain.h"

namespace QVX::Armory {

namespace {
// Level 1, for example, gives 150, 0.05 and 150, while level 3 sets all three to 0.
struct TerrainDetail {
  float detailDistance, detailDensity, treeDistance;
};
// By detail level 0 .. 3; other levels leave the terrain as it is.
constexpr std::array<TerrainDetail, 4> kByLevel{{{250, 0.1f, 200}, {150, 0.05f, 150}, {50, 0.025f, 50}, {0, 0, 0}}};
}  // namespace

void BasicTerrainSetup::Start() {
  terrain.Reset(GetGameObject().GetComponent<engine::Terrain>());
  engine::Terrain* t = terrain.Get();
  if (!t) {
    engine::Debug::Log("NOTE -> BasicTerrainSetup is only for terrains");
    return;
  }
  const int level = QVX::Generic::GenericSceneConfiguration::DEFAULT_DETAIL_LEVEL;
  // Must precede the cast below, which would turn a negative level into a huge index.
  if (level < 0 || level >= static_cast<int>(kByLevel.size())) return;
  const TerrainDetail& d = kByLevel[static_cast<size_t>(level)];
  t->detailObjectDistance = d.detailDistance;
  t->detailObjectDensity = d.detailDensity;
  t->treeDistance = d.treeDistance;
}

}  // namespace QVX::Armory
