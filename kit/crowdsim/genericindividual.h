#pragma once
// The pooled pedestrian as the handler, paths and points see it: it is handed to a
// path point, stands there, and frees the point when it is switched off. What it does
// while it lives (states, behaviour, reactions) belongs to its derived classes.
#include "kit/crowdsim/genericobject.h"

namespace QVX::Crowdsim {

class IndividualPathPoint;

class GenericIndividual : public GenericObject {
 public:
  enum class cGender { male = 0, female = 1, other = 2 };

  cGender gender = cGender::other;
  engine::Handle<IndividualPathPoint> basePathPoint;
  engine::Handle<IndividualPathPoint> targetPathPoint;

  void Awake() override;
  void OnDisable() override;
  bool CanBeEnabled() override { return static_cast<bool>(basePathPoint); }

  virtual void InitialiseIndividual(IndividualPathPoint* point, const engine::Vector3& offset);
};

}  // namespace QVX::Crowdsim
