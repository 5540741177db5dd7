#pragma once
// The bullet-hole ring: 100 decals made once, parked far away, and moved one after the
// other to where bullets hit; the 101st takes the place of the first. A decal that went
// with the object it was stuck to is made again when its turn comes.
#include <vector>

#include "platform/core/core.h"

namespace engine {
struct RaycastHit;
}

namespace QVX::Armory {

class DecalHandler : public engine::Behaviour {
 public:
  static engine::Handle<DecalHandler> Singleton;

  engine::Template bulletDecal;
  int maxDecals = 100;
  std::vector<engine::Handle<engine::GameObject>> bulletDecalList;
  int actualDecalIndex = 0;

  void Start() override;
  void OnDestroy() override;
  void AddDecal(const engine::RaycastHit& hit);

 private:
  engine::GameObject* NewDecal();
};

}  // namespace QVX::Armory
