#pragma once
// A decoy: while it works it draws the enemies within its influence. Decoys keep a list
// of their own in place of the explosives' registry.
#include <vector>

#include "kit/combat/explosives/explosionableobject.h"

namespace QVX::Armory {

class GenericDecoy : public ExplosionableObject {
 public:
  float lifeVariationSpeed = 2.0f;
  float life = 100.0f;
  float Influence = 30.0f;  // radius in which it attracts enemies

  GenericDecoy() { isWorking = true; }

  // Every decoy that has had its first frame, in that order (a snapshot; destroyed ones
  // leave it).
  static std::vector<engine::Handle<GenericDecoy>> decoyList();

  void Start() override;
  void OnDestroy() override;
  bool GetIsWorking() override { return Enabled() && isWorking; }

 private:
  static QVX::Generic::LiveRegistry<GenericDecoy> registry_;
};

}  // namespace QVX::Armory
