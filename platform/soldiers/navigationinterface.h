#pragma once
// How a soldier walks: its navigation agent behind a few calls. The game reads and
// writes the walking speed (freezing a soldier sets it to 0); the soldier's behaviours
// send it to places, each trip stopping at its own distance.
#include "platform/core/core.h"
#include "platform/navigation/navmeshagent.h"

namespace soldiers {

class NavigationInterface : public engine::Behaviour {
 public:
  void Awake() override;

  float GetSpeed() const;
  void SetSpeed(float speed);
  // The distance a trip to a place of the game's choosing stops at.
  float StoppingDistance() const;
  void SetStoppingDistance(float distance);

  // False (and no trip) when the agent is off the mesh or the place has no mesh near it.
  bool MoveTo(const engine::Vector3& place);
  bool MoveTo(const engine::Vector3& place, float stopWithin);
  void Stop();
  // A trip was asked for and has not ended.
  bool HasTrip() const { return hasTrip_; }
  bool HasArrived() const;
  float RemainingDistance() const;
  engine::Vector3 Destination() const { return place_; }
  engine::Vector3 Velocity() const;
  // While facing a target the soldier turns itself; otherwise it turns the way it walks.
  void SetFaceTarget(bool facing);
  bool IsOnNavMesh() const;

  engine::NavMeshAgent* Agent() const { return agent_.Get(); }

 private:
  engine::Handle<engine::NavMeshAgent> agent_;
  float stopping_ = 0.0f;  // the game's trips
  float tripStop_ = 0.0f;  // the current trip's
  engine::Vector3 place_{0.0f};
  bool hasTrip_ = false;
};

}  // namespace soldiers
