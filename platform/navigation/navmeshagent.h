#pragma once
// An object that walks the navigation mesh. It joins the world's crowd when enabled
// (snapped onto the mesh) and leaves it when disabled; the world moves it after
// every Update and writes its pose back to the transform.
#include "platform/core/component.h"
#include "platform/core/mathf.h"

struct dtCrowdAgentParams;

namespace engine {

class NavigationWorld;

class NavMeshAgent : public Component {
 public:
  float Speed() const { return speed_; }
  void SetSpeed(float v) { speed_ = v > 0.0f ? v : 0.0f; }
  float Acceleration() const { return acceleration_; }
  void SetAcceleration(float v) { acceleration_ = v > 0.0f ? v : 0.0f; }
  float AngularSpeed() const { return angularSpeed_; }  // degrees per second
  void SetAngularSpeed(float v) { angularSpeed_ = v > 0.0f ? v : 0.0f; }
  float StoppingDistance() const { return stoppingDistance_; }
  void SetStoppingDistance(float v) { stoppingDistance_ = v > 0.0f ? v : 0.0f; }
  float BaseOffset() const { return baseOffset_; }  // transform height above the mesh
  void SetBaseOffset(float v) { baseOffset_ = v; }
  bool AutoBraking() const { return autoBraking_; }
  void SetAutoBraking(bool on) { autoBraking_ = on; }
  float Radius() const { return radius_; }
  void SetRadius(float v);
  float Height() const { return height_; }
  void SetHeight(float v);
  bool UpdatePosition() const { return updatePosition_; }
  void SetUpdatePosition(bool on);  // turned on, the transform follows the agent again
  bool UpdateRotation() const { return updateRotation_; }
  void SetUpdateRotation(bool on) { updateRotation_ = on; }

  // False (with an error line) off the mesh, or when the target has no mesh near it.
  bool SetDestination(const Vector3& target);
  Vector3 Destination() const;  // the target snapped onto the mesh, or the position
  bool PathPending() const;     // a path is being planned
  bool HasPath() const;         // kept after arrival until ResetPath or a new target
  // Along the path to its end; 0 without a target, infinity while the first plan is pending.
  float RemainingDistance() const;
  Vector3 Velocity() const { return velocity_; }
  void SetVelocity(const Vector3& v);  // steering continues from this velocity
  bool IsStopped() const { return stopped_; }
  void SetIsStopped(bool stopped) { stopped_ = stopped; }  // brakes and keeps the path
  void ResetPath();
  // Moves onto the mesh at the nearest point and drops the path; false if there is none.
  bool Warp(const Vector3& position);
  bool IsOnNavMesh() const;
  Vector3 NextPosition() const;  // simulated position, base offset included

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // ---- driven by NavigationWorld ----
  void JoinCrowd();
  void LeaveCrowd();
  void BeforeCrowdStep();
  void AfterCrowdStep(float dt);

 private:
  bool Place(const Vector3& foot);
  bool RequestTarget();
  void Relocate(const Vector3& foot);
  void WritePose(const Vector3& foot);
  // Along the corridor; a lower bound unless exact, or unless the end is in sight.
  float DistanceToEnd(bool exact) const;
  bool EndInSight() const;
  float CrowdSlowdown() const;
  void FillParams(dtCrowdAgentParams& params, float maxSpeed, bool avoid) const;

  float speed_ = 3.5f;
  float acceleration_ = 8.0f;
  float angularSpeed_ = 120.0f;
  float stoppingDistance_ = 0.0f;
  float baseOffset_ = 0.0f;
  float radius_ = 0.5f;
  float height_ = 2.0f;
  bool autoBraking_ = true;
  bool updatePosition_ = true;
  bool updateRotation_ = true;
  bool stopped_ = false;

  NavigationWorld* world_ = nullptr;  // set while enabled
  int crowdIndex_ = -1;
  bool hasTarget_ = false;
  bool arrived_ = false;
  Vector3 requested_{0.0f};    // as asked, snapped again after a rebuild
  Vector3 destination_{0.0f};  // on the mesh
  Vector3 pathEnd_{0.0f};      // where the path ended on arrival
  Vector3 foot_{0.0f};         // simulated position on the mesh
  Vector3 velocity_{0.0f};
  Vector3 written_{0.0f};      // transform position last written
};

}  // namespace engine
