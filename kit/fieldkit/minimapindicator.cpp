/*
 * Start builds the icon and hands the indicator to the minimap handler; UpdateIndicator then
 * decides visibility and place from the camera, the handler's ranges and the object's position.
 * The image and the handler are held through handles and looked up again on use, so either may
 * vanish first. OnDestroy takes back both the registration and the icon.
 */
#include "kit/fieldkit/minimapindicator.h"

#include "kit/fieldkit/indicatorshandler.h"
#include "kit/fieldkit/minimaphandler.h"
#include "kit/foundations/wearethemaincamera.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "platform/ui/recttransform.h"

namespace QVX::Fieldkit {

void MiniMapIndicator::Start() {
  if (indicatorTexture.empty()) engine::Debug::LogWarning("WARNING: There is no indicator texture");
  engine::GameObject* icon = engine::GameObject::Create("Indicator");
  engine::RectTransform& rect = engine::RectTransform::Of(*icon);
  indicatorImage.Reset(icon->AddComponent<engine::Image>());
  miniMapHandler.Reset(MiniMapHandler::Singleton());
  // The image handle is already filled here, so OnDestroy can find the icon even though the
  // indicator was never registered.
  if (!miniMapHandler) {
    engine::Destroy(&GetGameObject());  // its icon goes with it
    return;
  }
  if (Fieldkit::IndicatorsHandler* layer = miniMapHandler->IndicatorsHandler())
    icon->GetTransform().SetParent(&layer->GetTransform(), false);
  indicatorImage->SetSprite(indicatorTexture);
  icon->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
  icon->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
  rect.SetSizeDelta({indicatorSize, indicatorSize});
  // Hidden before it is registered, so the icon does not show at the map's centre until
  // UpdateIndicator has placed it.
  HideIndicator();
  miniMapHandler->AddIndicator(*this);
}

void MiniMapIndicator::OnDestroy() {
  if (MiniMapHandler* handler = miniMapHandler.Get()) handler->RemoveIndicator(this);
  if (engine::Image* image = indicatorImage.Get()) engine::Destroy(&image->GetGameObject());
}

engine::Vector3 MiniMapIndicator::GetIndicatorPosition() const { return GetTransform().Position(); }

bool MiniMapIndicator::IsIndicatorVisible() const {
  const engine::Image* image = indicatorImage.Get();
  return image && image->Enabled();
}

void MiniMapIndicator::ShowIndicator() {
  if (engine::Image* image = indicatorImage.Get()) image->SetEnabled(true);
}

void MiniMapIndicator::HideIndicator() {
  if (engine::Image* image = indicatorImage.Get()) image->SetEnabled(false);
}

void MiniMapIndicator::SetIndicatorLocalPosition(const engine::Vector3& position) {
  if (engine::Image* image = indicatorImage.Get()) image->GetTransform().SetLocalPosition(position);
}

void MiniMapIndicator::UpdateIndicator() {
  engine::Camera* camera = QVX::Basics::WeAreTheMainCamera::RealCamera();
  MiniMapHandler* handler = miniMapHandler.Get();
  engine::Image* image = indicatorImage.Get();
  if (!camera || !handler || !image) return;
  // The handler measures distance from this object, and the bearing below uses the same camera, so
  // the two agree.
  handler->playerTransform.Reset(&camera->GetGameObject());
  if (!isActive) {
    HideIndicator();
    return;
  }
  const float d = handler->DistanceToPlayer(GetIndicatorPosition());
  float shown = d;
  if (d > handler->distanceFromPlayer) {
    if (handler->hideIfIsBeyondRadious || d > handler->maximunDistanceFromPlayer) {
      HideIndicator();
      return;
    }
    shown = handler->maximunDistanceFromPlayer;
  }
  ShowIndicator();
  // World x and z become the canvas's x and y; height plays no part in the bearing.
  const engine::Vector3 delta = GetIndicatorPosition() - camera->GetTransform().Position();
  // A map authored with no range shows everything at its centre rather than dividing by zero.
  const float scale = handler->distanceFromPlayer > 0.0f ? shown / handler->distanceFromPlayer : 0.0f;
  // Half the icon's size comes off the radius so that an icon at full range touches the rim from
  // inside. With a radius of 100, size 22 and range 3500, an object at 1750 gets scale 0.5 and
  // lands 0.5 * 89 = 44.5 from the centre.
  SetIndicatorLocalPosition(engine::Vec3::Normalize({delta.x, delta.z, 0.0f}) * scale *
                            (handler->actualRadious - indicatorSize / 2.0f));
  image->GetTransform().SetRotation(engine::Quaternion{1.0f, 0.0f, 0.0f, 0.0f});  // icons stay upright
}

}  // namespace QVX::Fieldkit
