#pragma once
// A level-authoring tool that places the soldiers' points where the mouse points: left
// button a sit point 1 above the ground hit, right button a stand point 3 above; Y and
// T take the last of each back. The axes move the tool over the map.
#include <vector>

#include "platform/core/core.h"
#include "platform/render/camera.h"

class Createpoints : public engine::Behaviour {
 public:
  static constexpr float kReach = 1000.0f;
  static constexpr float kSitHeight = 1.0f, kStandHeight = 3.0f;

  engine::Handle<engine::GameObject> AIpointscontainer;
  engine::Template AIpointSitprefab, AIpointStandprefab;
  engine::Handle<engine::Camera> Cam;
  std::vector<engine::Handle<engine::GameObject>> Shortnodelist, Heightnodelist;

  void Update() override;

 private:
  void Place(const engine::Template& point, float height, std::vector<engine::Handle<engine::GameObject>>& list);
  static void TakeBackLast(std::vector<engine::Handle<engine::GameObject>>& list);
};
