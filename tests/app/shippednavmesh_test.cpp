// The navigation meshes shipped in data/navmesh: every scene that has a mesh reads its
// own, made from the scene as it is now, and no file is left for a scene that has
// none. A scene edited since the last bake fails here, not on a player's first load.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "app/bakenavmesh.h"
#include "app/runner.h"
#include "kit/foundations/kitsceneregistry.h"
#include "platform/core/core.h"
#include "scenes/game/gamescenes.h"
#include "scenes/kit/kitscenes.h"

namespace {

TEST(ShippedNavMeshes, EveryMeshedSceneReadsAShippedMeshBuiltFromItAsItIsNow) {
  engine::Debug::SetQuiet(true);
  scenes::RegisterKitScenes();
  const auto registerKit = [] { QVX::Basics::KitSceneRegistry::InstallInto(engine::Engine::Current()); };
  const app::SceneMeshes found = app::LoadEveryScene({scenes::RegisterGameScenes, registerKit}, true);
  QVX::Basics::KitSceneRegistry::Clear();
  ASSERT_TRUE(found.complete);
  std::string built;
  for (const std::string& name : found.built) built += " " + name;
  EXPECT_EQ(built, "") << "built at load instead of read: run `ironquake bake-navmesh` and commit data/navmesh";
  std::set<std::string> shipped;
  for (const auto& e : std::filesystem::directory_iterator(app::ShippedNavMeshDir()))
    if (e.path().extension() == ".navmesh") shipped.insert(e.path().stem().string());
  EXPECT_EQ(shipped, found.meshed);
  EXPECT_TRUE(found.meshed.contains("KitCity"));
  EXPECT_TRUE(found.meshed.contains("KitTestScene"));
}

}  // namespace
