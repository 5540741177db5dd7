#pragma once
// A blast of the package: on the first frame after it is switched on it hurts every
// soldier whose hit boxes lie within its radius (less further out, each soldier once),
// pushes the bodies there, tells the log of each player in reach, and switches itself
// off after its explosion time, back into its pool.
#include "platform/core/core.h"
#include "platform/physics/physics.h"

namespace soldiers {

class ExplosionScript : public engine::Behaviour {
 public:
  float explosionRadius = 6.0f;
  float explosionDamage = 50.0f;  // at the centre, none at the edge
  float explosionForce = 10.0f;
  float explosionTime = 2.0f;
  int layerMask = engine::Physics::kDefaultRaycastLayers;

  static void RegisterMethods(engine::MethodTable& t) { t.Add("Disablenow", &ExplosionScript::Disablenow); }

  void OnEnable() override;
  void Update() override;

  void Disablenow();
  void CheckPlayer();
  bool HasBlasted() const { return !pending_; }

 private:
  void Blast();
  bool pending_ = false;
};

}  // namespace soldiers
