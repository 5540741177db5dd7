/*
 * Keeps a list of heroes of whom one is played, and passes play along that list. Start loads the
 * heroes and hides all but the first. Each Update handles a change request before it copies the
 * active hero's state to the others, so whoever comes next already matches. The methods share
 * actualIndex, which ActualCharacter turns into a hero, or into null when the index is out of
 * range or the hero is gone.
 */
#include "kit/combat/maincharactershandler.h"

#include "kit/combat/genericweapon.h"
#include "kit/combat/maincharacter.h"
#include "platform/input/input.h"
#include "platform/input/virtualinput.h"

namespace QVX::Armory {

MainCharacter* MainCharactersHandler::ActualCharacter() const {
  if (actualIndex < 0 || actualIndex >= static_cast<int>(MainCharactersList.size())) return nullptr;
  return MainCharactersList[static_cast<size_t>(actualIndex)].Get();
}

void MainCharactersHandler::Start() {
  if (MainCharactersList.empty()) {
    GetGameObject().SetActive(false);
    return;
  }
  for (const engine::Handle<MainCharacter>& hero : MainCharactersList)
    if (MainCharacter* h = hero.Get()) h->Load();
  for (size_t i = 1; i < MainCharactersList.size(); ++i)
    if (MainCharacter* h = MainCharactersList[i].Get()) h->GetGameObject().SetActive(false);
  actualIndex = 0;
  // Whichever heroes had their first frame before this one, the first is the one played.
  if (MainCharacter* first = ActualCharacter()) first->ChangeCharacter();
}

void MainCharactersHandler::Update() {
  MainCharacter* player = MainCharacter::Singleton.Get();
  MainCharacter* active = ActualCharacter();
  if (!player || !active) return;
  const bool asked =
      engine::VirtualInput::GetButtonUp(CHANGE_BUTTON) || engine::Input::GetKeyDown(engine::KeyCode::C);
  if (asked && active->GetGameObject().ActiveSelf() && !player->GetDeadState()) {
    Switch(*active);
    active = ActualCharacter();
    if (!active) return;
  }
  Mirror(*active);
}

void MainCharactersHandler::Switch(MainCharacter& active) {
  engine::Transform& from = active.GetTransform();
  // Copied by value before the loop, because the active hero is in the list too and its transform
  // is written along with the rest.
  const engine::Vector3 position = from.Position(), localPosition = from.LocalPosition();
  const engine::Quaternion rotation = from.Rotation(), localRotation = from.LocalRotation();
  for (const engine::Handle<MainCharacter>& hero : MainCharactersList) {
    MainCharacter* h = hero.Get();
    if (!h) continue;
    engine::Transform& t = h->GetTransform();
    t.SetPosition(position);
    t.SetRotation(rotation);
    t.SetLocalPosition(localPosition);
    t.SetLocalRotation(localRotation);
    h->GetGameObject().SetActive(false);
  }
  // The next hero still in the scene; a destroyed one is passed over.
  const int count = static_cast<int>(MainCharactersList.size());
  // With three heroes and index 2 the first step wraps to 0. The last step comes back to the hero
  // just hidden, so a lone survivor is simply shown again.
  for (int step = 0; step < count; ++step) {
    actualIndex = (actualIndex + 1) % count;
    if (MainCharacter* next = ActualCharacter()) {
      next->ChangeCharacter();
      next->GetGameObject().SetActive(true);
      return;
    }
  }
}

void MainCharactersHandler::Mirror(const MainCharacter& active) {
  const int weapon = active.GetSelectedWeapon();
  const int bullets = active.GetActualWeaponActualBullets();
  for (const engine::Handle<MainCharacter>& hero : MainCharactersList) {
    MainCharacter* h = hero.Get();
    if (!h || h == &active) continue;
    // A hero that carries fewer weapons keeps its own choice.
    if (weapon >= 0 && weapon < static_cast<int>(h->weaponList.size())) h->SetSelectedWeapon(weapon, bullets);
    h->SetLife(active.GetLife());
  }
}

}  // namespace QVX::Armory
