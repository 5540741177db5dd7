#pragma once
// The main menu page and the owner of what every menu page shares: the mode flags that
// tell gameplay whether the coming match is solo or online, the background image and
// animation, the two music sources, the fade overlay and the click sound. When it
// wakes, every economy key exists; when it starts, it tells the ad hub that the player
// is on the menu.
#include <functional>
#include <optional>
#include <string>

#include "platform/animation/animator.h"
#include "platform/audio/audiosource.h"
#include "platform/core/core.h"
#include "platform/ui/image.h"

class Menupage : public engine::Behaviour {
 public:
  static inline engine::Handle<Menupage> Obj;
  // Independent flags, not one choice: nothing keeps exactly one of them true.
  static inline bool IsMultiplayer = false;
  static inline bool IsSolomode = true;
  // What the online Play starts: the connection manager's road (set by the scene).
  static inline std::function<void()> StartConnection;

  // Where the figure beside the menu stands while the menu shows, and where it goes.
  static constexpr float kMenuCharShownX = -1.52f;
  static constexpr float kMenuCharHiddenX = -15.0f;
  static constexpr float kDisableDelay = 1.0f;

  engine::Handle<engine::GameObject> MenuChar;
  engine::Handle<engine::Animator> Setanim;
  engine::Handle<engine::Animator> Bganim;  // its object carries an image
  engine::Handle<engine::GameObject> Fadeobj;
  engine::Handle<engine::AudioSource> AudiosourceMenu;
  engine::Handle<engine::AudioSource> Selectionaudiosource;
  engine::Handle<engine::Image> Bgimage;
  std::string Normlabg, Levelsbg, Upgradebg, Teamselecitonbg;  // background sprites
  engine::Handle<engine::GameObject> Loadingset;
  engine::Handle<engine::AudioSource> Butttonsound;
  engine::Color Colorvalue = engine::Color::White();
  engine::Handle<engine::GameObject> UpgardeObj;
  engine::Handle<engine::GameObject> Characterobj;

  // What a page changes of the shared background and music when it shows; what is
  // left unset stays as it is.
  struct Backdrop {
    std::optional<bool> image{};                      // the background image on or off
    std::string Menupage::*sprite = nullptr;          // one of the sprite fields
    std::optional<bool> animation{};                  // the background animation enabled
    engine::Color animationColour = engine::Color::White();
    std::optional<bool> selectionMusic{};             // true: menu music muted, selection music on
    std::optional<bool> particles{};                  // the light particles behind the pages
  };

  static void RegisterMethods(engine::MethodTable& t) {
    t.Add("Menupageup", &Menupage::Menupageup);
    t.Add("MenupageDown", &Menupage::MenupageDown);
    t.Add("Disablenow", &Menupage::Disablenow);
  }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void Menupageup();
  void MenupageDown();
  void Disablenow();

  // Buttons of the main menu.
  void ShowUpgradenow(bool campaignmodestatus);  // the solo road; the argument is not used
  void Gotomultiplayer();                         // the online road
  void ShowMissionsspage();
  void ShowModeselectionpage();
  void ShowTeamselecionpage();  // hides the menu and opens nothing
  void ShowSettingsnow();
  void Showachievements();
  void Showleaderboard();
  // The gun shop's Play in online mode hands over to the connection here.
  void ConnectToPhoton();

  void BganimStatus(bool enabled, const engine::Color& colour);

  // Shared by every page; each does nothing while the menu page is absent.
  static void Playbuttonsound();
  static void Showfadeobj();
  static void ApplyBackdrop(const Backdrop& backdrop);

 private:
  void MoveMenuChar(float x, float time);
  void ShowBackground(bool on);
  void SelectionMusic(bool on);
};
