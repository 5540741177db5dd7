#pragma once
// What puts a world object on the minimap: a small image under the map's indicator
// layer, placed every frame at the object's bearing and scaled distance from the
// camera, and kept upright. An object that carries one in a scene without a usable
// minimap is removed when the indicator starts.
#include <string>

#include "kit/foundations/genericindicator.h"

namespace engine {
class Image;
}

namespace QVX::Fieldkit {

class MiniMapHandler;

class MiniMapIndicator : public QVX::Generic::GenericIndicator {
 public:
  std::string indicatorTexture;  // the icon's sprite
  float indicatorSize = 22.0f;
  engine::Handle<MiniMapHandler> miniMapHandler;
  engine::Handle<engine::Image> indicatorImage;

  engine::Image* Indicator() const { return indicatorImage.Get(); }

  void Start() override;
  void OnDestroy() override;

  engine::Vector3 GetIndicatorPosition() const;
  bool IsIndicatorVisible() const;
  void ShowIndicator();
  void HideIndicator();
  void SetIndicatorLocalPosition(const engine::Vector3& position);
  void UpdateIndicator();
};

}  // namespace QVX::Fieldkit
