/*
 * Lays out the combat scene's world from fixed tables of boxes: buildings, low walls and crates,
 * with ground, pond and outer walls added in the builder. Every box becomes a tagged object with a
 * collider under one root, and the navigation mesh is requested once all of them exist. The cover
 * list is read from the same crate and wall tables, so a block moved there moves for the colliders
 * and for whoever seeks cover alike.
 */
#include "scenes/gameplay/combatmap.h"

#include <string>
#include <vector>

#include "platform/navigation/navigationworld.h"
#include "platform/physics/boxcollider.h"

using namespace engine;

namespace scenes {

namespace {

struct Block {
  std::string name;
  Vector3 centre;  // of the box
  Vector3 size;
  const char* tag = "Untagged";
};

// Buildings of the town: blocks of 24 m around the central plaza.
const std::vector<Block> kBuildings{
    {"Building_NW", {-60, 9, 60}, {24, 18, 24}},   {"Building_N", {0, 6, 60}, {24, 12, 24}},
    {"Building_NE", {60, 10, 60}, {24, 20, 24}},   {"Building_W", {-60, 4, 0}, {24, 8, 24}},
    {"Building_E", {60, 7, 0}, {24, 14, 24}},      {"Building_SW", {-60, 8, -60}, {24, 16, 24}},
    {"Building_S", {0, 5, -60}, {24, 10, 24}},     {"Building_SE", {60, 6, -60}, {24, 12, 24}},
};

// Low walls around the plaza: waist high, to shoot over.
const std::vector<Block> kWalls{
    {"Wall_Plaza_N", {0, 0.6f, 22}, {14, 1.2f, 0.5f}},  {"Wall_Plaza_S", {0, 0.6f, -22}, {14, 1.2f, 0.5f}},
    {"Wall_Plaza_E", {22, 0.6f, 0}, {0.5f, 1.2f, 14}},  {"Wall_Plaza_W", {-22, 0.6f, 0}, {0.5f, 1.2f, 14}},
    {"Wall_Street_1", {30, 1, 95}, {18, 2, 0.6f}},      {"Wall_Street_2", {-95, 1, -30}, {0.6f, 2, 18}},
};

// A crate's centre stands 0.75 m up, half its 1.5 m height, so it rests on the ground at y = 0; a
// new kCrateSize needs new heights here.
const std::vector<Vector3> kCrates{
    {8, 0.75f, 8},    {-9, 0.75f, 6},   {5, 0.75f, -10},  {-30, 0.75f, 30},  {30, 0.75f, -30}, {-30, 0.75f, -32},
    {32, 0.75f, 30},  {0, 0.75f, 92},   {92, 0.75f, 0},   {-92, 0.75f, 4},   {4, 0.75f, -92},  {110, 0.75f, 60},
    {-110, 0.75f, -60}, {60, 0.75f, -112}, {-60, 0.75f, 112}, {140, 0.75f, 10}};

constexpr Vector3 kCrateSize{1.5f, 1.5f, 1.5f};
constexpr float kWallHeight = 4.0f;
constexpr float kWallThickness = 1.0f;

GameObject* Box(Transform* parent, const Block& b) {
  GameObject* o = GameObject::Create(b.name, parent);
  o->SetTag(b.tag);
  o->GetTransform().SetPosition(b.centre);
  o->AddComponent<BoxCollider>()->SetSize(b.size);
  return o;
}

}  // namespace

// Crates come first, then the walls, the 2 m street walls included. Buildings are left out.
std::vector<CoverBlock> CoverBlocks() {
  std::vector<CoverBlock> blocks;
  for (const Vector3& c : kCrates) blocks.push_back({c, kCrateSize});
  for (const Block& w : kWalls) blocks.push_back({w.centre, w.size});
  return blocks;
}

GameObject* BuildCombatMap() {
  GameObject* root = GameObject::Create("GraphicsMap");
  Transform* at = &root->GetTransform();
  const float side = 2.0f * kMapHalfSize;
  // Two metres thick around y = -1, which puts the top face at y = 0, the level the other heights
  // count from.
  Box(at, {"Ground", {0, -1, 0}, {side, 2, side}, "Ground"});
  Box(at, {"Pond", {-8, 0.05f, -12}, {8, 0.1f, 6}, "Water"});

  // Pulled in by half a wall: 200 - 0.5 = 199.5, so each wall fills 199 to 200 m and its outer
  // face meets the ground's rim.
  const float edge = kMapHalfSize - kWallThickness * 0.5f;
  Box(at, {"Outerwall_N", {0, kWallHeight * 0.5f, edge}, {side, kWallHeight, kWallThickness}});
  Box(at, {"Outerwall_S", {0, kWallHeight * 0.5f, -edge}, {side, kWallHeight, kWallThickness}});
  Box(at, {"Outerwall_E", {edge, kWallHeight * 0.5f, 0}, {kWallThickness, kWallHeight, side}});
  Box(at, {"Outerwall_W", {-edge, kWallHeight * 0.5f, 0}, {kWallThickness, kWallHeight, side}});

  for (const Block& b : kBuildings) Box(at, b)->SetLayer(kBuildingLayer);
  for (const Block& b : kWalls) Box(at, b);
  for (size_t i = 0; i < kCrates.size(); ++i)
    Box(at, {"Cover_" + std::to_string(i + 1), kCrates[i], kCrateSize});

  // Agents of half a metre; voxels coarse enough that the whole map builds quickly.
  NavMeshSettings nav;
  // In metres: the 400 m side makes about 1,333 cells, so halving this quadruples the cell count.
  nav.cellSize = 0.3f;
  nav.cellHeight = 0.2f;
  NavigationWorld& navigation = Engine::Current().Service<NavigationWorld>();
  navigation.SetSettings(nav);
  navigation.RequestMesh();  // the soldiers arrive later, on a mesh made at load
  return root;
}

}  // namespace scenes
