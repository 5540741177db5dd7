/*
 * Builds a canvas whose root carries the CommonLoading component and hands that component its
 * parts: a full-screen overlay with three images, and a toast line with its text.
 */
#include "combat/commonloading.h"
#include "scenes/common/commonloadingoverlay.h"
#include "scenes/common/uibuild.h"

using namespace engine;

namespace scenes {

namespace {
// The ad hub's canvas sorts at 100, so its popups still lie over this overlay.
constexpr int kOverlaySorting = 50;
const Color kFadeColor{0.05f, 0.05f, 0.08f, 1.0f};
}  // namespace

GameObject* BuildCommonLoading() {
  Canvas* canvas = ui::MakeCanvas("CommonLoading", kOverlaySorting);
  GameObject& root = canvas->GetGameObject();
  auto* loading = root.AddComponent<CommonLoading>();

  GameObject* overlay = ui::MakeStretch("LoadingOverlay", &root.GetTransform());
  GameObject* fade = ui::MakeStretch("Fade", &overlay->GetTransform());
  GameObject* logo = ui::MakeRect("Logo", &overlay->GetTransform(), {256, 256});
  GameObject* spinner = ui::MakeRect("Spinner", &overlay->GetTransform(), {64, 64}, {0, -200});
  loading->commonLoading = overlay;
  // Of the three images only the full-screen fade takes pointers, so it alone shields what lies
  // beneath.
  loading->FadeObj = ui::MakeImage(*fade, kFadeColor, true);
  loading->FadeObj2 = ui::MakeImage(*logo, Color::White(), false);
  loading->FadeObj3 = ui::MakeImage(*spinner, kFadeColor, false);

  // The toast hangs off the root, not the overlay, so either can be shown without the other.
  GameObject* toast = ui::MakeRect("Toast", &root.GetTransform(), {900, 80}, {0, -280});
  ui::MakeImage(*toast, {0, 0, 0, 0.7f}, false);
  loading->toastMsgTxt = ui::MakeText("ToastText", &toast->GetTransform(), "", {880, 70});
  loading->toastObj = toast;
  toast->SetActive(false);
  return &root;
}

}  // namespace scenes
