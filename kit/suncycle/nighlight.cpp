#include "kit/suncycle/nighlight.h"

#include <vector>

#include "kit/suncycle/suncycle.h"
#include "platform/render/light.h"

namespace QVX::Suncycle {

void NighLight::Awake() {
  // Lamps of scenes left without a cycle are gone by now; the list holds no dead ones.
  std::erase_if(Suncycle::NighLightList, [](const engine::Handle<NighLight>& l) { return !l; });
  Suncycle::NighLightList.push_back(engine::Handle<NighLight>(this));
  if (engine::Light* light = linkedLight.Get()) light->GetGameObject().SetActive(true);
  GetGameObject().SetActive(false);
}

}  // namespace QVX::Suncycle
