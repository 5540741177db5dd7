/*
 * Creates on-screen controls for scenes to drop in: a joystick on its own canvas with four hold
 * buttons, and separately a button that leads back to the menu. The joystick is laid out in
 * pixels, while the buttons take fractions of the screen.
 */
#include "scenes/kit/kitvehiclecontrols.h"

#include "kit/foundations/qvxnewjoystick.h"
#include "kit/foundations/simplemenuhandler.h"
#include "platform/core/core.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphicraycaster.h"
#include "platform/ui/image.h"
#include "platform/ui/recttransform.h"
#include "scenes/kit/kitholdbutton.h"
#include "scenes/kit/kitvirtualbutton.h"

namespace scenes {

namespace {
constexpr float kStickTravel = 120.0f;  // pixels each way
}  // namespace

// The order of the names is the contract: throttle, brake, left, right.
void BuildKitStickAndPedals(const std::array<const char*, 4>& pedals) {
  engine::GameObject* canvas = engine::GameObject::Create("VehicleControls");
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<engine::GraphicRaycaster>();
  engine::GameObject* stick = engine::GameObject::Create("Joystick", &canvas->GetTransform());
  engine::RectTransform& r = engine::RectTransform::Of(*stick);
  // Both anchors on the lower left corner make the position below a plain offset from that corner.
  r.SetAnchorMin({0.0f, 0.0f});
  r.SetAnchorMax({0.0f, 0.0f});
  r.SetSizeDelta({140.0f, 140.0f});
  r.SetAnchoredPosition({220.0f, 220.0f});
  stick->AddComponent<engine::Image>();
  stick->AddComponent<QVX::Characters::FirstPerson::QVXNewJoystick>()->touchZone = {kStickTravel, kStickTravel};
  // The throttle stands above the brake; left, right and brake share the lower row.
  MakeKitHoldButton(pedals[0], 0.92f, 0.32f, 0.1f, 0.14f);
  MakeKitHoldButton(pedals[1], 0.92f, 0.14f, 0.1f, 0.14f);
  MakeKitHoldButton(pedals[2], 0.68f, 0.14f, 0.1f, 0.14f);
  MakeKitHoldButton(pedals[3], 0.80f, 0.14f, 0.1f, 0.14f);
}

void BuildKitBackToMenu() {
  // The button comes first so that its press reads as down in the handler's frame.
  MakeKitVirtualButton("BackToMenu", 0.07f, 0.92f, 0.1f, 0.1f);
  auto* back = engine::GameObject::Create("BackToMenuHandler")->AddComponent<QVX::Generic::SimpleMenuHandler>();
  // Has to match the name of the button made above.
  back->buttonName = "BackToMenu";
  // The index under which the kit menu is registered.
  back->levelIndex = 1;
}

}  // namespace scenes
