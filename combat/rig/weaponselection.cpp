/*
 * Update turns wheel and number keys into a child index, and SelectWeapon applies it to the
 * children only when it differs from the one last applied. Since applied_ starts at -1 and
 * showUnarmed is true, the first frame without a pick selects child 0.
 */
#include "combat/rig/weaponselection.h"

#include <string>

#include "combat/rig/gun_controller.h"
#include "combat/rig/rigkeys.h"

using namespace engine;

namespace rig {

void WeaponSelection::Update() {
  if (Input::GetMouseButtonDown(0) || Input::GetMouseButtonDown(1) || Input::GetKeyDown(KeyCode::LeftShift))
    keyIsPressed = true;
  if (Input::GetMouseButtonUp(0) || Input::GetMouseButtonUp(1) || Input::GetKeyUp(KeyCode::LeftShift))
    keyIsPressed = false;

  const int count = GetTransform().ChildCount();
  const float wheel = Input::GetAxis("Mouse ScrollWheel");
  if (count > 0 && !keyIsPressed && wheel < 0.0f) {
    // With four children, index 3 steps on to 0, and the branch below steps 0 back to 3.
    selectedWeapon = selectedWeapon >= count - 1 ? 0 : selectedWeapon + 1;
    showUnarmed = false;
  } else if (count > 0 && !keyIsPressed && wheel > 0.0f) {
    selectedWeapon = selectedWeapon <= 0 ? count - 1 : selectedWeapon - 1;
    showUnarmed = false;
  }
  // Unlike the other picks, 0 works while keyIsPressed is set.
  if (NumberPressed(0) || showUnarmed) selectedWeapon = 0;
  for (int n = 1; n <= kNumberKeys; ++n)
    if (!keyIsPressed && NumberPressed(n) && count > n) {
      selectedWeapon = n;
      showUnarmed = false;
    }
  if (selectedWeapon != applied_) SelectWeapon();
}

void WeaponSelection::SelectWeapon() {
  applied_ = selectedWeapon;
  const Transform& t = GetTransform();
  for (int i = 0; i < t.ChildCount(); ++i) {
    GameObject& child = t.GetChild(i)->GetGameObject();
    if (i == selectedWeapon) {
      child.SetActive(true);
      continue;
    }
    // A child without the controller is left as it is, active or not.
    Gun_Controller* gun = child.GetComponent<Gun_Controller>();
    if (!gun) {
      Debug::LogWarning("WeaponSelection: child " + std::to_string(i) + " (" + child.Name() +
                        ") has no gun controller; skipped");
      continue;
    }
    gun->Deactivation();
  }
}

}  // namespace rig
