#pragma once
// A circular radar on the kit's canvas. The handler sits on the map's interface
// element, which turns with the viewing camera's heading; each registered indicator is
// placed every frame at its object's bearing and scaled distance from the camera. The
// scene holds at most one: the lookup answers none (and says why) otherwise.
#include <vector>

#include "platform/core/core.h"

namespace engine {
class RectTransform;
}

namespace QVX::Fieldkit {

class MinimapBase;
class IndicatorsHandler;
class MiniMapIndicator;

class MiniMapHandler : public engine::Behaviour {
 public:
  // The scene's one active minimap, found on first use; none when there is none or
  // more than one.
  static MiniMapHandler* Singleton();

  float distanceFromPlayer = 3500.0f;         // world distance shown at the rim
  float maximunDistanceFromPlayer = 4000.0f;  // shown at all when not hidden beyond the rim
  engine::Handle<engine::GameObject> playerTransform;  // the camera the map is centred on
  std::vector<engine::Handle<MiniMapIndicator>> indicatorList;
  bool hideIfIsBeyondRadious = true;
  float timeBeforeShowIndicatorsFirstTime = 0.0f;  // indicators are placed once it has run out
  engine::Handle<engine::RectTransform> mapRect;
  engine::Handle<MinimapBase> miniMapBase;
  engine::Handle<Fieldkit::IndicatorsHandler> indicatorsHandler;
  float actualRadious = 0.0f;

  void Awake() override;
  void Update() override;

  void AddIndicator(MiniMapIndicator& indicator);
  void RemoveIndicator(const MiniMapIndicator* indicator);
  MinimapBase* GetMiniMapBase() const;
  Fieldkit::IndicatorsHandler* IndicatorsHandler() const;
  // Horizontal (x, z) distance from the camera; unbounded without one.
  float DistanceToPlayer(const engine::Vector3& point) const;

 private:
  static engine::Handle<MiniMapHandler> singleton;
};

}  // namespace QVX::Fieldkit
