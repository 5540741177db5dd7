#include "kit/suncycle/nighlight.h"

#include "kit/suncycle/suncycle.h"
#include "platform/render/light.h"

namespace QVX::Suncycle {

void NighLight::Awake() {
  Suncycle::NighLightList.push_back(engine::Handle<NighLight>(this));
  if (engine::Light* light = linkedLight.Get()) light->GetGameObject().SetActive(true);
  GetGameObject().SetActive(false);
}

}  // namespace QVX::Suncycle
