#pragma once
// The ad and promotion hub. It lives on the first scene's keep-alive object and serves
// the whole process: it boots the game (welcome gift or the loader scene), is told by
// every page where the player is, rotates interstitials and rewarded videos over the
// ad networks, and holds every ad and promotion setting.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/core.h"

class AdManager : public engine::Behaviour {
 public:
  enum class PageType { Menu = 0, LvlSelection = 1, Upgrade = 2, InGame = 3, LC = 4, LF = 5, PreLF = 6 };
  enum class GameCategory { Driving = 0, Simulation, Action, Racing, Casual, Tapping, Match3, Other };
  enum class RewardType { WelcomeGift = 0, Coins = 1, DoubleCoins = 2, Resume = 3, WatchVideoAgain = 4 };
  enum class RewardDescType { WelcomeGift = 0, WatchVideo = 1, Sharing = 2, Rating = 3, Notification = 4, Other = 5 };

  // The end of a rewarded video, told to the component that asked for it; never called
  // once that component is gone.
  using RewardVideoCallback = std::function<void(bool isRewarded)>;
  struct StoredRewardCallback {
    engine::Handle<engine::Component> owner;
    RewardVideoCallback fn;
    bool IsSet() const { return static_cast<bool>(fn); }
  };

  static inline engine::Handle<AdManager> instance;

  // ---- settings (scene values; the common feed overwrites some) ----
  GameCategory Game_Category = GameCategory::Driving;
  std::string AllCommonUrl;
  std::string MenuAdUrl;
  engine::Handle<engine::GameObject> Loading;
  std::vector<int> AdInPages{1, 0, 0, 4, 0, 6};
  std::vector<int> RotationAdsList{1, 2, 3};
  std::vector<int> RotationVideoAdsList{1, 2, 3};
  int AdDelay = 90;
  float LsAdDelay = 0.0f;
  float LcAdDelay = 0.0f;
  float LfAdDelay = 0.0f;
  float PreLfAdDelay = 0.0f;
  std::vector<int> RatingPopInLevels;
  std::vector<int> SharingPopInLevels;
  float PopUpDelayTime = 1.0f;
  int RateCoins = 0;
  int ShareCoins = 0;
  std::string RateDesc;
  std::string ShareDesc;
  std::string ShareUrl;
  float menuAdDelay = 1.0f;
  int WelcomeGiftReward = 0;
  int RewardToWatchAnotherVideo = 0;
  std::string MenuAdImgLink, MenuAdLinkTo, MgLink, ExitLink;
  std::vector<std::string> MgImgLinkList, MgLinkToList;
  std::vector<std::string> MgImgList;  // downloaded more-games images
  int VideoRewardCoins = 0;
  RewardType VideoRewardType = RewardType::Coins;

  // ---- run state ----
  int SessionCount = 0;
  bool IsMenuLoaded = false;
  bool IsMenuAdOpened = false;
  std::optional<std::string> menuAdImg;  // the menu-ad image once downloaded
  int AdIndexAtRAdsList = -1;
  int AdIndexAtVideoRAdsList = -1;
  int RotationAdCheckCount = 0;
  int RotationVideoAdCheckCount = 0;
  float LastAdShownTime = 0.0f;
  StoredRewardCallback RewardSuccessEvent;

  AdManager();

  static void RegisterMethods(engine::MethodTable& t) {
    t.Add("ShowAd", &AdManager::ShowAd);
    t.Add("ShowRatePopUp", &AdManager::ShowRatePopUp);
    t.Add("ShowSharePopUp", &AdManager::ShowSharePopUp);
    t.Add("RequestAdWithDelay", &AdManager::RequestAdWithDelay);
  }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  // ---- boot ----
  void LoadFirstScene();
  engine::Routine OpenMenuScene(float waitTime, bool IsFromXml);
  // The feed reader hands over the downloaded menu-ad image.
  void OnMenuAdImageDownloaded(std::string image);
  static std::string CategoryFeedFile(GameCategory category);  // "" outside the categories

  // ---- page reports ----
  void RunActions(PageType CurrentPage, int LvlNo, int score);
  bool CheckAndDisplayPopUp(int LvlNo);
  // Slot k of AdInPages is on when it holds k + 1; a missing slot is off.
  bool IsPageOn(int slot) const;

  // ---- ads ----
  void SetInitialAdIndex();
  void setNextInterstitialAdIndex();
  void setNextVideoAdIndex();
  void RequestAd();
  void RequestAdWithDelay();
  void RequestRewardVideo();
  void ShowAd();
  void ShowRewardVideoWithCallback(engine::Component* owner, RewardVideoCallback SuccessCallback);
  void ShowRewardVideo(int coins, RewardType type);
  void VideoWatchedSuccessfully(bool isRewarded);
  // A video request that ended without any video: its callback is dropped uncalled.
  void VideoNotShown();
  // Pays `coins` after `waitTime` seconds; the caller starts it on the hub.
  engine::Routine AddCoinsWithDelay(float waitTime, int coins, RewardDescType TypeofDesc);

  // ---- services and forwards ----
  void ShowToast(const std::string& msg);
  bool isWifi_OR_Data_Availble() const;
  void ShowLeaderBoards();
  void ShowAchievements();
  void UnlockAchievements(int LvlNo);
  void SubmitScore(int score);
  void ShowMoreGames();
  void ShowRatePopUp();
  void ShowSharePopUp();
  void ShowSocialBtns();
  void HideSocialBtns();
  void ShowLCMoreGames();
  void HideLCMoreGames();
  void GoToPush();

  static const char* PageName(PageType page);
  // Base address of both feed files.
  static constexpr const char* kFeedServer = "https://feeds.ironquake.example/";

 private:
  void OnSceneLoaded(const engine::SceneInfo& scene, engine::LoadSceneMode mode);
  void PlayRewardVideo();
  bool VideoInProgress() const;

  int sceneLoadedId_ = 0;
  bool videoPending_ = false;  // a video was asked of the networks and has not ended
  bool welcomeGiftOpened_ = false;
};
