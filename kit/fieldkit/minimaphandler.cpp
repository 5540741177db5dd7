/*
 * Drives the minimap: once its start delay has passed it updates the registered indicators each
 * frame, and it turns the map with the player's heading. Awake collects the disc and the icon
 * layer from the children, and without both of them Update does nothing. Indicators register and
 * leave through the handler, and can ask it how far a point is from the player.
 */
#include "kit/fieldkit/minimaphandler.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "kit/fieldkit/indicatorshandler.h"
#include "kit/fieldkit/minimapbase.h"
#include "kit/fieldkit/minimapindicator.h"
#include "platform/ui/recttransform.h"

namespace QVX::Fieldkit {

engine::Handle<MiniMapHandler> MiniMapHandler::singleton;

// Searches the scene only while no handler is known. When none is found nothing is stored, so the
// next call searches and warns again.
MiniMapHandler* MiniMapHandler::Singleton() {
  if (MiniMapHandler* known = singleton.Get()) return known;
  const std::vector<MiniMapHandler*> found = engine::GameObject::FindObjectsOfType<MiniMapHandler>();
  if (found.empty()) {
    engine::Debug::LogWarning("WARNING: There is no canvas for this minimap");
    return nullptr;
  }
  if (found.size() > 1) {
    // Nothing is kept, so every later lookup looks again and says so again.
    engine::Debug::LogWarning("WARNING: Only one minimap allowed at the same time");
    return nullptr;
  }
  singleton.Reset(found.front());
  return found.front();
}

void MiniMapHandler::Awake() {
  mapRect.Reset(&engine::RectTransform::Of(GetGameObject()));
  miniMapBase.Reset(GetGameObject().GetComponentInChildren<MinimapBase>(true));
  if (!miniMapBase) {
    engine::Debug::LogWarning("WARNING: miniMapBase missing");
    return;
  }
  indicatorsHandler.Reset(GetGameObject().GetComponentInChildren<Fieldkit::IndicatorsHandler>(true));
  if (!indicatorsHandler) {
    engine::Debug::LogWarning("WARNING: indicatorsHandler missing");
    return;
  }
  actualRadious = miniMapBase->GetMapRadius();
}

void MiniMapHandler::Update() {
  if (!miniMapBase || !indicatorsHandler) return;  // a map without its parts shows nothing
  // The delay holds back the indicators only; the map already turns meanwhile.
  timeBeforeShowIndicatorsFirstTime -= engine::Time::DeltaTime();
  if (timeBeforeShowIndicatorsFirstTime <= 0.0f) {
    // A copy: an update may destroy an indicator's object, which leaves the list.
    const std::vector<engine::Handle<MiniMapIndicator>> indicators = indicatorList;
    for (const auto& indicator : indicators)
      if (MiniMapIndicator* live = indicator.Get()) live->UpdateIndicator();
  }
  // The heading about the world's y axis becomes a turn about the screen's z axis: facing 90
  // degrees turns the map by 90. Without a player the last angle stays.
  if (engine::GameObject* player = playerTransform.Get())
    mapRect->GetTransform().SetEulerAngles({0.0f, 0.0f, player->GetTransform().EulerAngles().y});
}

// Duplicates aren't checked: an indicator added twice is updated twice a frame, though one removal
// drops both entries.
void MiniMapHandler::AddIndicator(MiniMapIndicator& indicator) { indicatorList.emplace_back(&indicator); }

void MiniMapHandler::RemoveIndicator(const MiniMapIndicator* indicator) {
  // Entries whose indicator is gone are swept out as well.
  std::erase_if(indicatorList, [indicator](const auto& entry) { return !entry || entry.Get() == indicator; });
}

MinimapBase* MiniMapHandler::GetMiniMapBase() const { return miniMapBase.Get(); }

IndicatorsHandler* MiniMapHandler::IndicatorsHandler() const { return indicatorsHandler.Get(); }

float MiniMapHandler::DistanceToPlayer(const engine::Vector3& point) const {
  const engine::GameObject* player = playerTransform.Get();
  // Infinity puts every point beyond any finite range while there is no player.
  if (!player) return std::numeric_limits<float>::infinity();
  const engine::Vector3 camera = player->GetTransform().Position();
  // Height is ignored: 3 along x and 4 along z give 5 at any y.
  return std::hypot(point.x - camera.x, point.z - camera.z);
}

}  // namespace QVX::Fieldkit
