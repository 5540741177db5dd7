#include "scenes/kit/kithud.h"

#include "kit/combat/genericcrosshair.h"
#include "kit/combat/mainhud.h"
#include "kit/foundations/fadeable.h"
#include "kit/foundations/normalmaterial.h"
#include "platform/core/core.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rawimage.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "scenes/kit/kitvirtualbutton.h"

namespace scenes {

using engine::GameObject;
using engine::Transform;

namespace {

template <class W>
GameObject* Widget(const char* name, Transform* parent = nullptr) {
  GameObject* object = GameObject::Create(name, parent);
  object->AddComponent<W>();
  return object;
}

GameObject* Fader(const char* name, Transform* parent = nullptr) {
  GameObject* object = Widget<engine::Image>(name, parent);
  object->AddComponent<QVX::Generic::Fadeable>();
  return object;
}

template <class W>
void MissionPanel(const char* name, Transform* container) {
  Widget<W>(name, container)->template AddComponent<QVX::Basics::NormalMaterial>();
}

engine::Slider* Sensitivity(const char* name, Transform* hud) {
  auto* slider = Widget<engine::Slider>(name, hud)->GetComponent<engine::Slider>();
  slider->SetMinValue(0.1f);
  slider->SetMaxValue(10.0f);
  return slider;
}

}  // namespace

void BuildKitHud(KitHudButtons buttons) {
  GameObject* crosshair = Widget<engine::Image>("MainCrosshair");
  crosshair->GetTransform().SetPosition({0.5f, 0.5f, 0.0f});
  crosshair->GetTransform().SetLocalScale({0.02f, 0.02f, 1.0f});
  crosshair->AddComponent<QVX::Armory::GenericCrosshair>();
  Fader("StrokeBG");
  Fader("BlackBG");
  // The wave mode fades it in before each of its loads.
  Fader("WaveBG")->GetComponent<QVX::Generic::Fadeable>()->fading = 0.0f;
  Widget<engine::Text>("LifeText");
  Widget<engine::Text>("BulletText");
  GameObject* options = Widget<engine::Canvas>("OptionsMenu");
  // Kit buttons place themselves in viewport units: a screen canvas would move the
  // page's buttons to its pixel centre, off the screen.
  options->GetComponent<engine::Canvas>()->SetRenderMode(engine::RenderMode::WorldSpace);
  MakeKitVirtualButton("ContinueToGame", 0.5f, 0.6f, 0.3f, 0.12f, &options->GetTransform());
  MakeKitVirtualButton("BackToMenu", 0.5f, 0.4f, 0.3f, 0.12f, &options->GetTransform());

  GameObject* hud = GameObject::Create("MainHUD");
  Transform* root = &hud->GetTransform();
  Fader("BulletTimeIdentifier", root);
  Widget<engine::Text>("BasicMessage", root);
  Widget<engine::Text>("SecondaryMessage", root);
  GameObject* onFoot = GameObject::Create("PlayerButtons", root);
  MakeKitVirtualButton("Pause", 0.94f, 0.92f, 0.08f, 0.1f, &onFoot->GetTransform());
  MakeKitVirtualButton("ReloadScene", 0.84f, 0.92f, 0.08f, 0.1f, &onFoot->GetTransform());
  if (buttons == KitHudButtons::PauseOnly) {
    hud->AddComponent<QVX::Armory::MainHUD>();
    return;
  }
  MakeKitVirtualButton("BulletTime", 0.94f, 0.3f, 0.08f, 0.1f, &onFoot->GetTransform());
  // Shown by the vehicle handler while a vehicle is near. Neither vehicle button lies
  // under a control of the group that replaces its own, so a held finger does not
  // press on after the swap.
  MakeKitVirtualButton("EnterVehicleButton", 0.74f, 0.3f, 0.08f, 0.1f, &onFoot->GetTransform())
      ->GetGameObject()
      .GetComponent<engine::Image>()
      ->SetEnabled(false);
  for (const char* group : {"CarButtons", "AirButtons"})
    MakeKitVirtualButton("LeaveVehicleButton", 0.84f, 0.5f, 0.08f, 0.1f,
                         &GameObject::Create(group, root)->GetTransform());
  Sensitivity("XSensitibitySlider", root);
  Sensitivity("YSensitibitySlider", root);
  // The panels are authored off screen; the HUD brings their container in.
  GameObject* missions = GameObject::Create("MissionsContainer", root);
  missions->GetTransform().SetLocalPosition({0.0f, -5000.0f, 0.0f});
  Transform* panels = &missions->GetTransform();
  MissionPanel<engine::Text>("MissionDescriptionText", panels);
  MissionPanel<engine::RawImage>("MissionDescriptionBG", panels);
  MissionPanel<engine::Image>("MissionStartingButton", panels);
  MissionPanel<engine::Text>("MissionMinimalInformationText", panels);
  MissionPanel<engine::Text>("MisisionSpecificInformationText", panels);
  GameObject* scores = GameObject::Create("ScoresContainer", root);
  scores->GetTransform().SetLocalPosition({0.0f, -5000.0f, 0.0f});
  Widget<engine::Text>("ScoreText", &scores->GetTransform());
  hud->AddComponent<QVX::Armory::MainHUD>();
}

}  // namespace scenes
