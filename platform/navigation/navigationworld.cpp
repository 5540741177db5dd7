/*
 * Owns the navigation mesh with its Detour query and crowd, and keeps agents and obstacles
 * attached to them. Each build releases the old set, makes new data and passes it to Install,
 * which puts the registered agents and obstacles back. Step then runs each frame from
 * OnAfterUpdate. The lists hold raw pointers, so an agent or obstacle must be removed before it is
 * destroyed. built_ means a build was tried, even if it gave no mesh, which stops EnsureBuilt from
 * trying again on every query.
 */
#include "platform/navigation/navigationworld.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/navigation/navmeshagent.h"
#include "platform/navigation/navmeshbuilder.h"
#include "platform/navigation/navmeshdata.h"
#include "platform/navigation/navmeshobstacle.h"
#include "platform/navigation/navmeshstore.h"

namespace engine {

// The header declares PolyRef without including Detour, and FindNearest passes its address
// straight to Detour. A Detour set up for 64-bit references would break that.
static_assert(std::is_same_v<PolyRef, dtPolyRef>, "PolyRef must match Detour's polygon reference");

namespace {
// Size of the search node pool; a path search that uses it up returns a partial path.
constexpr int kQueryNodes = 8192;
// Agents re-find the mesh within twice this when the polygon under them is re-cut.
constexpr float kMinCrowdRadius = 2.0f;
}  // namespace

NavigationWorld::NavigationWorld(Engine& engine) : engine_(engine) {}

NavigationWorld::~NavigationWorld() { Release(); }

bool NavigationWorld::Build() { return Build(settings_); }

bool NavigationWorld::Build(const NavMeshSettings& settings) {
  return Build(CollectStaticGeometry(settings.layerMask), settings);
}

bool NavigationWorld::Build(const NavMeshGeometry& geometry, const NavMeshSettings& settings) {
  built_ = true;
  settings_ = settings;
  // The old mesh goes before the new one is made, so a failed build leaves none.
  Release();
  std::unique_ptr<NavMeshData> data = NavMeshBuilder::Build(geometry, settings_);
  if (!data) return false;
  Install(std::move(data));
  return true;
}

void NavigationWorld::Clear() {
  // Counts as built, so a later query returns null instead of bringing the mesh back.
  built_ = true;
  Release();
}

int NavigationWorld::TileCount() const { return data_ ? data_->TileCount() : 0; }
int NavigationWorld::PolygonCount() const { return data_ ? data_->PolygonCount() : 0; }

void NavigationWorld::Install(std::unique_ptr<NavMeshData> data) {
  data_ = std::move(data);
  query_ = dtAllocNavMeshQuery();
  crowd_ = dtAllocCrowd();
  // An agent radius of 0.5 gives 1.0, raised to 2.0; a radius of 1.5 gives 3.0.
  const float crowdRadius = std::max(kMinCrowdRadius, settings_.agentRadius * 2.0f);
  // On failure everything is released. Mesh, query and crowd thus exist together or not at all,
  // which lets Step test crowd_ alone.
  if (!query_ || dtStatusFailed(query_->init(data_->Mesh(), kQueryNodes)) || !crowd_ ||
      !crowd_->init(kCrowdCapacity, crowdRadius, data_->Mesh())) {
    Release();
    return;
  }
  dtObstacleAvoidanceParams avoid;
  // Starts from the crowd's own defaults and replaces just the four values below.
  std::memcpy(&avoid, crowd_->getObstacleAvoidanceParams(0), sizeof(avoid));
  avoid.velBias = 0.5f;
  // Five directions on two rings plus the centre give at most 11 candidate velocities per pass, 22
  // over two passes.
  avoid.adaptiveDivs = 5;
  avoid.adaptiveRings = 2;
  avoid.adaptiveDepth = 2;
  crowd_->setObstacleAvoidanceParams(0, &avoid);

  // Obstacles first, so agents plan on the carved mesh.
  for (size_t i = 0; i < obstacles_.size(); ++i) obstacles_[i]->Submit();
  data_->ApplyObstacles();
  for (size_t i = 0; i < agents_.size(); ++i) agents_[i]->JoinCrowd();
}

// Agents and obstacles leave while the crowd and mesh still exist, and the crowd and query go
// before the mesh they point into. The lists stay filled for the next Install. Detour's free
// functions accept null, so a repeated call is fine.
void NavigationWorld::Release() {
  for (NavMeshAgent* a : agents_) a->LeaveCrowd();
  for (NavMeshObstacle* o : obstacles_) o->Withdraw();
  dtFreeCrowd(crowd_);
  crowd_ = nullptr;
  dtFreeNavMeshQuery(query_);
  query_ = nullptr;
  data_.reset();
}

void NavigationWorld::EnsureBuilt() {
  if (!built_) BuildScene(engine_.ActiveScene().name);
}

dtNavMeshQuery* NavigationWorld::Query() {
  // The first query of a scene may therefore pay for a whole build.
  EnsureBuilt();
  return query_;
}

void NavigationWorld::OnSceneLoaded(int buildIndex) {
  // The request is used up here, so it counts for one scene load.
  const bool wanted = requested_ || !agents_.empty();
  requested_ = false;
  if (!wanted) {
    // The last scene's mesh goes; this one pays for none unless something asks.
    Release();
    // Unlike Clear, this leaves the scene open to a build on its first query or late agent.
    built_ = false;
    return;
  }
  const auto& scenes = engine_.SceneRegistry();
  const auto it = scenes.find(buildIndex);
  // An unregistered index gives an empty name, which builds the mesh without the store.
  BuildScene(it == scenes.end() ? std::string() : it->second.name);
}

bool NavigationWorld::BuildScene(const std::string& scene) {
  built_ = true;
  Release();
  const NavMeshGeometry geometry = CollectStaticGeometry(settings_.layerMask);
  const bool stored =
      !scene.empty() && !(NavMeshStore::Folder().empty() && NavMeshStore::ShippedFolder().empty());
  // The key comes from geometry and settings, so the geometry is collected even when the mesh is
  // then loaded.
  const uint64_t key = stored ? NavMeshStore::Key(geometry, settings_) : 0;
  std::unique_ptr<NavMeshData> data = stored ? NavMeshStore::Load(scene, key) : nullptr;
  if (!data) {
    data = NavMeshBuilder::Build(geometry, settings_);
    // A scene with nothing walkable saves nothing and is built again on its next load.
    if (data && stored) NavMeshStore::Save(scene, key, *data);
  }
  if (!data) return false;
  Install(std::move(data));
  return true;
}

void NavigationWorld::OnAfterUpdate() {
  if (!agents_.empty()) EnsureBuilt();  // late: agents in a scene that asked for no mesh
  Step(Time::DeltaTime());
}

void NavigationWorld::Step(float dt) {
  if (!crowd_) return;
  // Recomputed each step, so it shrinks when a large obstacle leaves. Footprints of 0.5 and 2 give
  // 2.
  obstacleReach_ = 0.0f;
  for (size_t i = 0; i < obstacles_.size(); ++i) {
    obstacles_[i]->Sync();
    if (obstacles_[i]->HasProxy()) obstacleReach_ = std::max(obstacleReach_, obstacles_[i]->FootprintRadius());
  }
  data_->ApplyObstacles();
  // Obstacles above still carve while time stands still. The negated test also stops a NaN step.
  if (!(dt > 0.0f)) return;
  for (size_t i = 0; i < agents_.size(); ++i) agents_[i]->BeforeCrowdStep();
  crowd_->update(dt, nullptr);
  // Proxies are crowd members too, so they are held after the update and before agents take over
  // their results.
  for (size_t i = 0; i < obstacles_.size(); ++i) obstacles_[i]->HoldProxy();
  for (size_t i = 0; i < agents_.size(); ++i) agents_[i]->AfterCrowdStep(dt);
}

void NavigationWorld::AddAgent(NavMeshAgent& agent) {
  if (std::find(agents_.begin(), agents_.end(), &agent) != agents_.end()) return;
  agents_.push_back(&agent);
  // Without a crowd the agent just waits in the list until Install joins it.
  if (crowd_) agent.JoinCrowd();
}

void NavigationWorld::RemoveAgent(NavMeshAgent& agent) {
  auto it = std::find(agents_.begin(), agents_.end(), &agent);
  if (it == agents_.end()) return;
  agent.LeaveCrowd();
  agents_.erase(it);
}

void NavigationWorld::AddObstacle(NavMeshObstacle& obstacle) {
  if (std::find(obstacles_.begin(), obstacles_.end(), &obstacle) != obstacles_.end()) return;
  obstacles_.push_back(&obstacle);
  if (crowd_) obstacle.Submit();
}

void NavigationWorld::RemoveObstacle(NavMeshObstacle& obstacle) {
  auto it = std::find(obstacles_.begin(), obstacles_.end(), &obstacle);
  if (it == obstacles_.end()) return;
  obstacle.Withdraw();
  obstacles_.erase(it);
}

bool NavigationWorld::FindNearest(const Vector3& p, const Vector3& halfExtents, int areaMask, PolyRef& ref,
                                  Vector3& point) {
  dtNavMeshQuery* query = Query();
  ref = 0;
  if (!query) return false;
  dtQueryFilter filter;
  // Detour's flags are 16 bits wide, so a mask of -1 becomes 0xffff and admits every flag.
  filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
  float nearest[3] = {p.x, p.y, p.z};
  // Detour reports success with a zero reference when the box holds no polygon, so both are
  // tested. point is written on success alone.
  if (dtStatusFailed(query->findNearestPoly(&p.x, &halfExtents.x, &filter, &ref, nearest)) || ref == 0) return false;
  point = Vector3(nearest[0], nearest[1], nearest[2]);
  return true;
}

Vector3 NavigationWorld::AgentExtents() const {
  // Half sizes: radius 0.5 and cell size 0.3 give max(1.0, 1.2) = 1.2 to each side.
  const float horizontal = std::max(settings_.agentRadius * 2.0f, settings_.cellSize * 4.0f);
  return {horizontal, settings_.agentHeight, horizontal};
}

}  // namespace engine
