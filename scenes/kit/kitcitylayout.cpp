/*
 * Holds the grid arithmetic of the city and builds its solid parts. Road centre lines lie at whole
 * multiples of the pitch from the world origin and block centres half a pitch further on. The
 * position functions only compute, so they can be called before anything is built.
 * BuildKitCityLayout uses them to place ground, edge walls and buildings through Box, then adds
 * the sun.
 */
#include "scenes/kit/kitcitylayout.h"

#include <memory>
#include <string>

#include "platform/core/core.h"
#include "platform/physics/boxcollider.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/meshfilter.h"
#include "platform/render/meshrenderer.h"
#include "platform/render/primitive.h"

namespace scenes {

using engine::GameObject;
using engine::Vector3;

namespace {

constexpr float kBuildingHeight = 14.0f;
constexpr float kGroundMargin = 20.0f;  // of ground round the outer roads
constexpr float kEdgeWallHeight = 2.0f;  // along the ground's edge: a car knocked off the road stays in the city

// Without a look the box is an invisible collider that carries the size itself; with one, the
// transform's scale carries it.
void Box(const std::string& name, const Vector3& centre, const Vector3& size, engine::Transform* parent,
         const std::shared_ptr<engine::Material>& look) {
  GameObject* box = GameObject::Create(name, parent);
  box->GetTransform().SetPosition(centre);
  box->AddComponent<engine::BoxCollider>()->SetSize(size);
  if (!look) return;
  box->GetTransform().SetLocalScale(size);
  // The scale already stretches the collider, so its own size goes back to 1. Otherwise the size
  // would count twice, and a building 14 high would get a collider 196 high.
  box->GetComponent<engine::BoxCollider>()->SetSize({1.0f, 1.0f, 1.0f});
  box->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Primitive::SharedMesh(engine::PrimitiveType::Cube));
  box->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(look);
}

}  // namespace

// With a pitch of 40 + 12 = 52, block (0, 0) is centred at (26, 26) and block (1, 0) at (78, 26).
Vector3 KitCityBlockCentre(const KitCitySize& size, int i, int j) {
  const float pitch = KitCityPitch(size);
  return {(static_cast<float>(i) + 0.5f) * pitch, 0.0f, (static_cast<float>(j) + 0.5f) * pitch};
}

Vector3 KitCityCrossing(const KitCitySize& size, int i, int j) {
  const float pitch = KitCityPitch(size);
  return {static_cast<float>(i) * pitch, 0.0f, static_cast<float>(j) * pitch};
}

std::vector<Vector3> KitCityBlockLoop(const KitCitySize& size, int i, int j, float offset, int perSide, float cut) {
  const Vector3 centre = KitCityBlockCentre(size, i, j);
  // A traffic offset of 3 gives 20 + 3 = 23 from the block's centre, a pedestrian offset of -2
  // gives 18.
  const float h = size.blockSize * 0.5f + offset;
  // Clockwise from above (x east, z north): the north side runs east, then south, west, north.
  const Vector3 corners[4] = {centre + Vector3(-h, 0.0f, h), centre + Vector3(h, 0.0f, h),
                              centre + Vector3(h, 0.0f, -h), centre + Vector3(-h, 0.0f, -h)};
  std::vector<Vector3> points;
  // Fewer than two points would make the divisor n - 1 below zero or negative, so each side keeps
  // at least its two ends.
  const int n = perSide < 2 ? 2 : perSide;
  for (int side = 0; side < 4; ++side) {
    const Vector3 from = corners[side];
    const Vector3 to = corners[(side + 1) % 4];
    const Vector3 along = engine::Vec3::Normalize(to - from);
    // The corner itself is never a point. With h = 18, a cut of 1 and three points, a side gets
    // -17, 0 and 17, and the step to the next side crosses the corner diagonally.
    const Vector3 first = from + along * cut;
    const Vector3 last = to - along * cut;
    for (int k = 0; k < n; ++k)
      points.push_back(engine::Vec3::Lerp(first, last, static_cast<float>(k) / static_cast<float>(n - 1)));
  }
  return points;
}

void BuildKitCityLayout(const KitCitySize& size) {
  const float pitch = KitCityPitch(size);
  // There is one more road than blocks, hence the extra road width: 3 * 52 + 12 = 168.
  const float width = static_cast<float>(size.blocksX) * pitch + size.roadWidth;
  const float depth = static_cast<float>(size.blocksZ) * pitch + size.roadWidth;
  auto asphalt = std::make_shared<engine::Material>("CityAsphalt");
  auto concrete = std::make_shared<engine::Material>("CityBuilding");
  GameObject* city = GameObject::Create("City");
  engine::Transform* root = &city->GetTransform();
  // The first centre line is at 0, so the outer road's edge is at -6. The middle is therefore 84 -
  // 6 = 78, not 84.
  const Vector3 middle{width * 0.5f - size.roadWidth * 0.5f, 0.0f, depth * 0.5f - size.roadWidth * 0.5f};
  const float groundX = width + 2.0f * kGroundMargin, groundZ = depth + 2.0f * kGroundMargin;
  // A slab 1 thick centred at -0.5 has its top at y = 0, the height the block centres and
  // crossings use.
  Box("CityGround", middle + Vector3(0.0f, -0.5f, 0.0f), {groundX, 1.0f, groundZ}, root, asphalt);
  const float up = kEdgeWallHeight * 0.5f;
  Box("CityEdge_W", middle + Vector3(-groundX * 0.5f, up, 0.0f), {1.0f, kEdgeWallHeight, groundZ}, root, concrete);
  Box("CityEdge_E", middle + Vector3(groundX * 0.5f, up, 0.0f), {1.0f, kEdgeWallHeight, groundZ}, root, concrete);
  Box("CityEdge_S", middle + Vector3(0.0f, up, -groundZ * 0.5f), {groundX, kEdgeWallHeight, 1.0f}, root, concrete);
  Box("CityEdge_N", middle + Vector3(0.0f, up, groundZ * 0.5f), {groundX, kEdgeWallHeight, 1.0f}, root, concrete);
  // A sidewalk comes off both sides: 40 - 8 = 32. The wall is then 16 from the centre, 2 inside
  // the pedestrians' line at 18.
  const float building = size.blockSize - 2.0f * size.sidewalk;
  for (int i = 0; i < size.blocksX; ++i)
    for (int j = 0; j < size.blocksZ; ++j)
      Box("Building_" + std::to_string(i) + "_" + std::to_string(j),
          KitCityBlockCentre(size, i, j) + Vector3(0.0f, kBuildingHeight * 0.5f, 0.0f),
          {building, kBuildingHeight, building}, root, concrete);
  GameObject* sun = GameObject::Create("Sun");
  sun->GetTransform().SetRotation(engine::Quat::Euler(50.0f, -30.0f, 0.0f));
  sun->AddComponent<engine::Light>()->SetType(engine::LightType::Directional);
}

}  // namespace scenes
