#pragma once
// Body damage for a car: dents its meshes where it is hit, adds up the damage of hits
// that count, wrecks the car (main body) or lets a part fall off at full damage. On a
// group object it hands a copy of itself to every mesh child and goes.
#include <string>
#include <vector>

#include "platform/core/core.h"

namespace engine {
class MeshFilter;
}

namespace QVX::Garage {

class CarController;

class DestructibleObject : public engine::Behaviour {
 public:
  static constexpr float kMaxDamage = 100.0f;

  bool mainCarBody = false;
  bool autodetachablePart = false;
  float fragilityMultiplier = 1.0f;
  float maxMoveDelta = 1.0f;
  float maxCollisionStrength = 50.0f;
  float YforceDamp = 0.1f;
  float demolutionRange = 0.5f;
  float impactDirManipulator = 0.0f;
  float damageLevel = 0.0f;
  float minimunDamageIncrementToBeConsidered = 10.0f;
  engine::Vector3 basePosition{0.0f};
  engine::Quaternion baseRotation{1, 0, 0, 0};
  std::vector<engine::Handle<engine::MeshFilter>> meshFilterList;
  float sqrDemRange = 0.25f;
  bool destroyed = false;
  engine::Handle<CarController> carControllerParent;

  void Start() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  void Hit(float multiplier, float hitPower, const std::string& zone);
  void OnMeshForce(const engine::Vector3& origin, float force);
  void OnMeshForce(const engine::Vector4& originAndForce) {
    OnMeshForce({originAndForce.x, originAndForce.y, originAndForce.z}, originAndForce.w);
  }
  float GetDamageLevel() const { return damageLevel; }
  void Restore();

 private:
  bool IsMainBody() const;
  engine::Handle<engine::GameObject> homeParent_;  // where a detached part goes back to
};

}  // namespace QVX::Garage
