#pragma once
// What the builders of the "Menu" scene share: the page builders, the animator
// controllers, and binding a button to a component's operation.
#include <memory>
#include <string>

#include "platform/animation/animator.h"
#include "platform/animation/animatorcontroller.h"
#include "platform/core/core.h"
#include "platform/ui/ui.h"

class Characterselection;
class Menupage;
class Photonmanager;
class Vkt_RoomSelection;
class Missionselectionpage;
class Modeselectionpage;
class Purchasegrenades;
class Settingspage;
class Upgradepage;
class Zoneselectionpage;

namespace scenes::menu {

// A press on `button` calls `fn` on `target` while the target lives.
template <class C, class... A>
void Bind(engine::Button* button, C* target, void (C::*fn)(A...), A... args) {
  engine::Handle<C> h(target);
  button->onClick.AddListener([h, fn, args...] {
    if (C* c = h.Get()) (c->*fn)(args...);
  });
}

// Controllers shared by the scene's animators.
std::shared_ptr<const engine::AnimatorController> PageController();        // "Setin", "Setout"
std::shared_ptr<const engine::AnimatorController> BackgroundController();  // one looping state
std::shared_ptr<const engine::AnimatorController> CharacterPoseController(int characters);  // "num0".."numN"
engine::Animator* AddPageAnimator(engine::GameObject& page);

// A full-screen page under `parent` that stops pointers from reaching what lies below.
engine::GameObject* MakePage(const std::string& name, engine::Transform* parent, const engine::Color& colour);

// The 3D parts of the two carousels, outside the canvas.
struct CharacterScene {
  engine::GameObject* root;
  engine::GameObject* camera;
  engine::GameObject* rig;
  engine::GameObject* models;
};
struct GunScene {
  engine::GameObject* root;
  engine::GameObject* camera;
  engine::GameObject* rig;
  engine::GameObject* models;
};

Menupage* BuildMainMenu(engine::Transform* canvas);
Modeselectionpage* BuildModePage(engine::Transform* canvas);
Characterselection* BuildCharacterPage(engine::Transform* canvas, const CharacterScene& scene);
Upgradepage* BuildGunShop(engine::Transform* canvas, const GunScene& scene);
Missionselectionpage* BuildMissionGrid(engine::Transform* canvas);
Zoneselectionpage* BuildZonePage(engine::Transform* canvas);
// The grenade and launcher popups; the gun shop's buttons open them.
Purchasegrenades* BuildPackShop(engine::Transform* canvas, Upgradepage& shop);
Settingspage* BuildSettings(engine::Transform* canvas);
// The online world page; the connection manager opens it.
Vkt_RoomSelection* BuildWorldPage(engine::Transform* canvas);
// The connection manager with its own name-entry screen; it outlives the menu.
Photonmanager* BuildConnectionManager();

CharacterScene BuildCharacterScene();
GunScene BuildGunScene();

}  // namespace scenes::menu
