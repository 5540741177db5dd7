#pragma once
// The game as a player meets it: a fresh launch boots build index 0 (the ad hub stays
// alive over every later scene), the welcome gift is claimed by its button and the menu
// comes up; from there a road of taps (and typed names) is played as a finger would.
#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "combat/scenenames.h"
#include "menus/upgradepage.h"
#include "platform/rooms/embeddedrooms.h"
#include "platform/rooms/roomsservice.h"
#include "platform/ui/eventsystem.h"
#include "platform/ui/executeevents.h"
#include "platform/ui/fieldtyper.h"
#include "platform/ui/recttransform.h"
#include "platform/ui/screen.h"
#include "scenes/game/gamescenes.h"
#include "tests/gamesupport/menufixture.h"

namespace gametest {

// One launch of the game on its own engine and store, played by taps.
class BootedGame {
 public:
  static constexpr float kDt = 1.0f / 30.0f;
  static constexpr const char* kTypedName = "Pilot";

  // `before` sets up what an earlier launch would have stored.
  explicit BootedGame(int cash, const std::function<void()>& before = {}) {
    GameFixture::ResetGameState();
    MenuFixture::ResetMenuState();
    engine::Debug::SetQuiet(true);
    engine::RoomsService::Client().SetTransportFactory([r = rooms_] { return r->Connect(); });
    scenes::RegisterGameScenes();
    engine::PlayerPrefs::SetString("IsGotWelcomeGift", "true");  // no gift: straight to the menu
    Upgradepage::Initializedata();
    engine::PlayerPrefs::SetInt(Upgradepage::Totalcash, cash);
    if (before) before();
    engine::SceneManager::LoadScene(0);
    for (double waited = 0; waited < 30.0 && !InMenu(); waited += kDt) Step();
    Settle();
  }
  ~BootedGame() { engine::PlayerPrefs::UseStore(nullptr); }

  void Step(int frames = 1) { engine_.StepFrames(frames, kDt); }
  void StepSeconds(double s) { Step(static_cast<int>(s / kDt + 0.5)); }
  // Lets the pages move and the popups that a tap brings come in: waits until what can
  // be tapped has stayed the same for kAtRest seconds (a loading bar, a level's start),
  // or `patience` seconds pass.
  static constexpr double kAtRest = 2.0;
  void Settle(double patience = 20.0) {
    constexpr double kLook = 0.25;  // seconds between two looks at the screen
    StepSeconds(1.0);
    std::vector<std::string> last = Actions();
    double same = 0;
    for (double waited = 0; waited < patience && (last.empty() || same < kAtRest); waited += kLook) {
      StepSeconds(kLook);
      std::vector<std::string> now = Actions();
      same = now == last ? same + kLook : 0;
      last = std::move(now);
    }
  }

  // What a player can do now: each button a tap at its centre reaches ("tap X") and each
  // input field a tap reaches ("type X"), sorted.
  static std::vector<std::string> Actions() {
    std::vector<std::string> out;
    for (const std::string& b : engine::UiDriver::ListInteractableButtons()) out.push_back("tap " + b);
    for (engine::InputField* f : engine::GameObject::FindObjectsOfType<engine::InputField>())
      if (f->IsActiveAndEnabled() && f->IsInteractable() && Reaches(*f)) out.push_back("type " + f->Name());
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
  }
  // Plays one action of Actions(); false when it did not land.
  bool Do(const std::string& action) {
    const std::string name = action.substr(action.find(' ') + 1);
    bool landed = false;
    if (action.rfind("tap ", 0) == 0) {
      landed = engine::UiDriver::Click(name);
    } else {
      engine::FieldTyper typer;
      landed = typer.Begin(name, kTypedName);
      while (landed && typer.TypeNext()) Step();
    }
    Settle();
    return landed;
  }

  // The buttons under something else that takes their taps. A screen-wide popup or
  // page is a modal: what lies under it waits for it to close.
  static std::vector<std::string> CoveredButtons() {
    std::vector<std::string> out;
    for (const engine::UiDriver::Covered& c : engine::UiDriver::CoveredButtons()) {
      if (UnderModal(*c.button)) continue;
      out.push_back(c.button->Name() + " under " + (c.blocker ? c.blocker->Name() : std::string("nothing")));
    }
    std::sort(out.begin(), out.end());
    return out;
  }

  static std::string Scene() { return engine::SceneManager::GetActiveScene().name; }
  static bool InMenu() { return Scene() == SceneNames::MENU; }
  static bool InLevel() { return Scene() == SceneNames::MAINSCENE; }

 private:
  static bool Reaches(const engine::Component& widget) {
    const engine::Vector2 at = engine::UiDriver::ScreenCenter(widget);
    auto hits = engine::EventSystem::Current().RaycastAll(at);
    return !hits.empty() && engine::ExecuteEvents::GetEventHandler<engine::IPointerClickHandler>(
                                hits.front().gameObject.Get()) == &widget.GetGameObject();
  }
  static bool ScreenWide(engine::GameObject& o) {
    const auto corners = engine::RectTransform::Of(o).GetWorldCorners();
    return corners[0].x <= 0.5f && corners[0].y <= 0.5f &&
           corners[2].x >= static_cast<float>(engine::Screen::Width()) - 0.5f &&
           corners[2].y >= static_cast<float>(engine::Screen::Height()) - 0.5f;
  }
  // Something screen-wide lies between the tap and the button.
  static bool UnderModal(const engine::Button& button) {
    const engine::Vector2 at = engine::UiDriver::ScreenCenter(button);
    for (const engine::RaycastResult& hit : engine::EventSystem::Current().RaycastAll(at)) {
      engine::GameObject* o = hit.gameObject.Get();
      if (!o || o == &button.GetGameObject()) return false;
      if (ScreenWide(*o)) return true;
    }
    return false;
  }

  engine::Engine engine_;
  std::shared_ptr<engine::EmbeddedRooms> rooms_ = std::make_shared<engine::EmbeddedRooms>();
};

}  // namespace gametest
