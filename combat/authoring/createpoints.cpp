/*
 * Polls the mouse and keyboard each frame and turns a click into a ray from the camera, spawning
 * the matching prefab above the surface it hits. Sit and stand points go into separate lists that
 * work as stacks, so a key press undoes the newest point of its own kind.
 */
#include "combat/authoring/createpoints.h"

#include "platform/input/input.h"
#include "platform/physics/physics.h"

using namespace engine;

void Createpoints::Place(const Template& point, float height, std::vector<Handle<GameObject>>& list) {
  const Camera* cam = Cam.Get();
  if (!cam) return;
  const Ray ray = cam->ScreenPointToRay(Input::MousePosition());
  RaycastHit hit;
  // A click that meets nothing within kReach places nothing.
  if (!Physics::Raycast(ray.origin, ray.direction, hit, kReach)) return;
  GameObject* container = AIpointscontainer.Get();
  GameObject* created = point.Instantiate(hit.point + Vec3::Up() * height, Quat::Identity(),
                                          container ? &container->GetTransform() : nullptr);
  if (created) list.push_back(created);
}

void Createpoints::TakeBackLast(std::vector<Handle<GameObject>>& list) {
  if (list.empty()) return;
  // An entry whose object is already gone is still popped, so a key press may only drop a dead
  // handle.
  if (GameObject* last = list.back().Get()) Destroy(last);
  list.pop_back();
}

void Createpoints::Update() {
  if (Input::GetMouseButtonDown(0)) Place(AIpointSitprefab, kSitHeight, Shortnodelist);
  if (Input::GetMouseButtonDown(1)) Place(AIpointStandprefab, kStandHeight, Heightnodelist);
  if (Input::GetKeyDown(KeyCode::Y)) TakeBackLast(Shortnodelist);
  if (Input::GetKeyDown(KeyCode::T)) TakeBackLast(Heightnodelist);
  GetTransform().Translate({Input::GetAxis("Horizontal"), 0.0f, Input::GetAxis("Vertical")}, Space::World);
}
