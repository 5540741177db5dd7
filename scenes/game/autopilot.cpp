#include "scenes/game/autopilot.h"

#include "ads/coinsaddedpopup.h"
#include "menus/welcomegiftpage.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "scenes/menu/menuautopilot.h"

using namespace engine;

namespace scenes {

namespace {
// A popup is read once it has slid in.
bool Settled(const Handle<GameObject>& panel) { return !panel || Tween::Count(*panel.Get()) == 0; }
}  // namespace

std::string NextAutopilotClick() {
  if (WelcomeGiftPage* gift = WelcomeGiftPage::instance.Get()) {
    Button* claim = gift->ClaimBtn.Get();
    if (gift->GetGameObject().ActiveInHierarchy() && claim && claim->IsInteractable() && Settled(gift->PopUp))
      return claim->Name();
  }
  if (CoinsAddedPopUp* coins = CoinsAddedPopUp::instance.Get()) {
    GameObject* close = coins->CloseBtn.Get();
    if (coins->GetGameObject().ActiveInHierarchy() && close && Settled(coins->CloseBtn) && Settled(coins->PopUp))
      return close->Name();
  }
  return NextMenuAutopilotClick();
}

}  // namespace scenes
