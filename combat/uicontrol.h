#pragma once
// The combat scene's HUD and level flow. The menu's mission grid writes the selected
// level before it loads the combat scene; the level number outlives scene switches.
// The HUD sets the level up from the per-level tables, keeps the kill and alive
// counters, runs the resume offer and shows one result per level, pays the rewards into
// the saved cash and reports each page to the ad hub. Its touch buttons are public
// operations bound in the scene.
#include <limits>
#include <string>
#include <vector>

#include "platform/audio/audioclip.h"
#include "platform/audio/audiosource.h"
#include "platform/core/core.h"
#include "platform/rooms/networkview.h"
#include "platform/rooms/rpccall.h"
#include "platform/ui/graphicraycaster.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

class UIcontrol : public engine::Behaviour, public engine::RpcReceiver {
 public:
  static constexpr int kPayPerKill = 200;  // the match result
  static constexpr int kPayPerHeadshot = 100;

  // ---- shared level state (the wake resets all but Levelselected and CheckJump) ----
  static inline engine::Handle<UIcontrol> Obj;
  static inline int Levelselected = 1;  // 1-based
  static inline int Leveltarget = 0;
  static inline int Noofenemieskilled = 0;
  static inline int Noofheadshots = 0;
  static inline int Numberofenemiesalive = 0;
  static inline int Noofenemiesdead = 0;
  static inline bool Enableshoot = false;  // the fire button is held
  static inline bool Enablezoom = false;   // aiming is on
  static inline bool CheckCrouch = false;
  static inline bool CheckJump = false;    // a jump is asked for while the jump button is held

  // ---- per-level tables: by Levelselected - 1, the rewards by Levelselected itself ----
  std::vector<int> LevelTargetValues;
  std::vector<int> LevelEnemycountvalues;
  std::vector<int> LevelHealthvalues;
  std::vector<int> LevelRewardvalues;  // one more entry than levels; entry 0 is never read

  engine::Handle<engine::NetworkView> PV;  // the HUD's scene view; carries "checkLives"

  // Every soldier of the scene; each adds itself on its first frame and leaves at its death.
  std::vector<engine::Handle<engine::Component>> AllAIagents;

  int Resumecount = 0;  // player deaths of this level
  bool Isresumepageopened = false;
  float timervalue = 5.0f;  // seconds left on the resume offer
  bool RunOnce = true;      // the level-complete page has not been shown

  // ---- control groups and scene objects ----
  engine::Handle<engine::GameObject> Allcontrols, MainControls, WaitingControls, Flycontrolset, Shootingcontrolset;
  engine::Handle<engine::GameObject> GraphicsMap, MainEnvironment, ChoperObj, TargetObj;
  engine::Handle<engine::Image> Crosshair;
  engine::Handle<engine::GameObject> pauseset;  // the pause button group
  engine::Handle<engine::GameObject> Pauseset;  // the pause page
  engine::Handle<engine::GameObject> Jumpbutton;  // the helicopter jump button
  engine::Handle<engine::GameObject> Launcherobj, Weaponobj, Chopperalertmessageobj, Headshotobj;
  engine::Handle<engine::Slider> _slidervalue;
  engine::Handle<engine::GameObject> Mapset;  // the HUD's minimap
  engine::Handle<engine::GameObject> Levelcompleteset, Levelcomplete_multiplayerset, Resumepageset, Loadingset;
  engine::Handle<engine::GameObject> Levelcompletstarset, Levelfailstarset;
  engine::Handle<engine::GameObject> WinObject, FailObject;
  engine::Handle<engine::GameObject> Aliveenemieslesstext;

  // ---- texts and images ----
  engine::Handle<engine::Text> Totalkills, Totalheadshots, Totalreward, Nextbuttontext, Totalcoinstext;
  engine::Handle<engine::Text> M_Totalkills, M_Totalheadshots, M_Totalreward, RankTxt, TotalCoinsTxt;
  engine::Handle<engine::Text> Targettext, Alivetext, Availablegrenadestext;
  engine::Handle<engine::Image> Healthvalue, Resumefillimg, Hiteffect;
  std::string Bloodlevel1, Bloodlevel2, Bloodlevel3;  // sprites of the hit overlay
  engine::Handle<engine::Image> Sniperscope;
  std::vector<std::string> Allsniperscopes;  // one scope sprite per gun number
  engine::Handle<engine::Text> Loadingtext;
  std::vector<std::string> RandomLoadingtexts;
  engine::Handle<engine::GraphicRaycaster> Canvas_Raycaster;

  // ---- sound: clips 0 zoom out, 1 zoom in, 2 level complete, 3 level failed and match
  //      result, 4 resume offer, 5 crouch, 6 stand up ----
  engine::Handle<engine::AudioSource> Ambiencesource, Othersoundsource;
  std::vector<const engine::AudioClip*> Othersoundclips;

  static void RegisterMethods(engine::MethodTable& t) {
    t.Add("ShowLevelComplete", &UIcontrol::ShowLevelComplete);
    t.Add("ShowLevelFail", &UIcontrol::ShowLevelFail);
    t.Add("Settarget", &UIcontrol::Settarget);
    t.Add("ShowFlycontrolsnow", &UIcontrol::ShowFlycontrolsnow);
    t.Add("ShowWaitingcontrolsnow", &UIcontrol::ShowWaitingcontrolsnow);
    t.Add("Openaireffect", &UIcontrol::Openaireffect);
    t.Add("DisconnectPlayerFromRoom", &UIcontrol::DisconnectPlayerFromRoom);
  }
  static void RegisterRpcs(engine::RpcTable& t) {
    t.Add("checkLives", static_cast<void (UIcontrol::*)(const engine::RpcCall&)>(&UIcontrol::checkLives),
          engine::From::Member);
  }
  const engine::RpcTable& RemoteCalls() const override { return engine::RpcTableOf<UIcontrol>(); }

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

  // ---- level flow ----
  void CheckAliveCountfunc(engine::GameObject* DeadObject = nullptr);
  void ShowFlycontrolsnow();
  void ShowWaitingcontrolsnow();
  void checkLives(int Numm);
  // The alive count := the players in the room (bots included).
  void checkLives();
  // "checkLives" from another client: members of the room only, a count the room can hold.
  void checkLives(const engine::RpcCall& call);
  void UpdateTxt();
  void ShowLevelComplete_Multiplayer();
  void DisconnectPlayerFromRoom();
  bool IsMatchResultShown() const { return matchResultShown_; }
  void ShowLevelComplete();
  void ShowLevelFail();
  void ShowResuemPage();
  void HideResumepage();
  void ShowLiveplayersless();
  void Hidecontrols();
  void DisEngageallAgents();
  void EnableEngageallAgents();
  void Settarget();
  void Playothersoundsource(int indexvalue);
  void CheckCash();
  // Whether a result page (level complete or failed) is up: a level has one result.
  bool IsResultShown() const { return resultShown_; }

  // ---- result page and resume offer buttons ----
  void Watchvideobuttonclicked();
  void WatchvideGetReward();
  void Fortest();
  void Resumegame();
  void Gotohomenow();

  // ---- touch buttons ----
  void Shootnow();
  void Stopshootnow();
  void CheckZoomstatus();
  void CheckCrouchStatus();
  void CheckJumpfunc();
  void DisableJumpe();
  void Throwgrenade();
  void EnableLauncher();
  void DisableLauncher();
  void Showpauseset();
  void Hidepauseset();
  void Jumpfromchopper();
  void Openaireffect();
  void Showmoregamesfunc();
  void CheckSlidervalue();

 private:
  // The video of offer `offer` ended with a reward.
  void ResumeFromVideo(int offer);
  void ShowScopeSprite(int index);
  // The alive count := `count`, kept within 0 and the level's enemies, and shown.
  void SetAlive(int count);

  bool resultShown_ = false;
  bool matchResultShown_ = false;  // the match result shows and pays once
  bool leftRoom_ = false;
  int offer_ = 0;  // counts the resume offers of this level
  int aliveAtMost_ = std::numeric_limits<int>::max();  // solo: the level's enemies
};
