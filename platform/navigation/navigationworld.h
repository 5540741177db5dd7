#pragma once
// The navigation service. It builds the mesh from the scene's static geometry when a
// scene that needs one loads (or on request), answers path queries through NavMesh, and after
// every Update moves the agents with a crowd and writes their poses back.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/mathf.h"
#include "platform/core/service.h"
#include "platform/navigation/navmeshgeometry.h"
#include "platform/navigation/navmeshsettings.h"

class dtCrowd;
class dtNavMeshQuery;

namespace engine {

class Engine;
class NavMeshAgent;
class NavMeshData;
class NavMeshObstacle;

using PolyRef = unsigned int;

class NavigationWorld : public EngineService {
 public:
  // Crowd places shared by agents and non-carving obstacles; when they are all
  // taken, a newcomer stays off the mesh and a warning says so.
  static constexpr int kCrowdCapacity = 1024;

  explicit NavigationWorld(Engine& engine);
  ~NavigationWorld() override;
  NavigationWorld(const NavigationWorld&) = delete;
  NavigationWorld& operator=(const NavigationWorld&) = delete;

  const NavMeshSettings& Settings() const { return settings_; }
  void SetSettings(const NavMeshSettings& settings) { settings_ = settings; }  // for the next build

  // Each build replaces the mesh (none when nothing is walkable) and places every
  // enabled agent and obstacle on it again.
  bool Build();                                  // scene geometry, current settings
  bool Build(const NavMeshSettings& settings);   // scene geometry
  bool Build(const NavMeshGeometry& geometry, const NavMeshSettings& settings);
  void Clear();
  bool HasNavMesh() const { return data_ != nullptr; }
  int TileCount() const;
  int PolygonCount() const;

  // One crowd step: obstacles carve, agents steer and move, poses are written back.
  void Step(float dt);

  // Called while a scene is built: the scene has agents, some perhaps only later, so
  // its mesh is read (or built) as its load ends, never when the first agent arrives.
  void RequestMesh() { requested_ = true; }

  void OnAfterUpdate() override;
  // Reads or builds the mesh of a loaded scene that asked for one or has agents,
  // through the store when one is set (NavMeshStore); any other scene has none until
  // it is first queried.
  void OnSceneLoaded(int buildIndex) override;

  // ---- used by agents, obstacles and NavMesh ----
  void AddAgent(NavMeshAgent& agent);
  void RemoveAgent(NavMeshAgent& agent);
  void AddObstacle(NavMeshObstacle& obstacle);
  void RemoveObstacle(NavMeshObstacle& obstacle);
  // Null without a mesh. A world that has never built builds the scene first.
  dtNavMeshQuery* Query();
  dtCrowd* Crowd() const { return crowd_; }
  NavMeshData* Data() const { return data_.get(); }
  // The nearest mesh point inside the box around p; false if there is none.
  bool FindNearest(const Vector3& p, const Vector3& halfExtents, int areaMask, PolyRef& ref, Vector3& point);
  // The box searched when an agent is placed or a path end is snapped.
  Vector3 AgentExtents() const;
  // Largest footprint of a non-carving obstacle: agents look this much further.
  float ObstacleReach() const { return obstacleReach_; }

 private:
  bool BuildScene(const std::string& scene);
  void EnsureBuilt();
  void Install(std::unique_ptr<NavMeshData> data);
  void Release();

  Engine& engine_;
  NavMeshSettings settings_;
  std::unique_ptr<NavMeshData> data_;
  dtNavMeshQuery* query_ = nullptr;
  dtCrowd* crowd_ = nullptr;
  std::vector<NavMeshAgent*> agents_;        // enabled, in the order they joined
  std::vector<NavMeshObstacle*> obstacles_;  // enabled, in the order they joined
  float obstacleReach_ = 0.0f;
  bool built_ = false;
  bool requested_ = false;  // by the scene being built
};

}  // namespace engine
