/*
 * Decides when ads appear and which network is asked, and brings the game from its first scene to
 * the menu. Pages report to RunActions, which preloads ads or schedules ShowAd; the rotation lists
 * then supply a network code (1 IronSource, 2 AdMob, 3 Vireo) and AdController does the showing.
 * For rewarded videos the hub keeps the caller's callback and videoPending_ until the controller
 * calls VideoWatchedSuccessfully or VideoNotShown, and one of the two must arrive before another
 * video can start. LastAdShownTime spaces the interstitials, while the two rotations advance
 * independently.
 */
#include "ads/admanager.h"

#include <algorithm>

#include "ads/adcontroller.h"
#include "ads/adhubpeers.h"
#include "ads/adrotation.h"
#include "ads/callbackscontroller.h"
#include "ads/servicesettings.h"
#include "ads/webviewcontroller.h"
#include "platform/prefs/playerprefs.h"
#include "platform/services/device.h"

using namespace engine;

namespace {
constexpr const char* kSessionCount = "SessionCount";
constexpr const char* kWelcomeGift = "IsGotWelcomeGift";
constexpr const char* kIsRated = "IsRated";
constexpr const char* kIsShared = "IsFBShared";
// OpenMenuScene loads this build index and OnSceneLoaded waits for the same one, so both follow a
// change here.
constexpr int kLoaderSceneIndex = 1;
// Seconds the boot waits for the menu-ad image before it opens the menu without it.
constexpr float kMenuWaitWithoutImage = 8.0f;

bool Contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}
}  // namespace

AdManager::AdManager()
    : AllCommonUrl(ServiceSettings::FeedServer() + "allcomman.xml"), ShareUrl(ServiceSettings::kShareUrl) {}

const char* AdManager::PageName(PageType page) {
  switch (page) {
    case PageType::Menu: return "Menu";
    case PageType::LvlSelection: return "LvlSelection";
    case PageType::Upgrade: return "Upgrade";
    case PageType::InGame: return "InGame";
    case PageType::LC: return "LC";
    case PageType::LF: return "LF";
    case PageType::PreLF: return "PreLF";
  }
  return "Unknown";
}

std::string AdManager::CategoryFeedFile(GameCategory category) {
  switch (category) {
    case GameCategory::Driving: return "Driving.xml";
    case GameCategory::Simulation: return "Simulation.xml";
    case GameCategory::Action: return "Action.xml";
    case GameCategory::Racing: return "Racing.xml";
    case GameCategory::Casual: return "Casual.xml";
    case GameCategory::Tapping: return "Tapping.xml";
    case GameCategory::Match3: return "Match3.xml";
    case GameCategory::Other: return "Innovative.xml";
  }
  // A value outside the enum gives an empty name, which Awake turns into an empty MenuAdUrl
  // instead of a bare server address.
  return {};
}

// ---------------------------------------------------------------- lifecycle

void AdManager::Awake() {
  instance = this;
  // Makes the first interstitial due at game time 0. With AdDelay 30 this is -30, and -30 + 30 =
  // 0; starting from 0 would hold back ads for the first 30 seconds.
  LastAdShownTime = -static_cast<float>(AdDelay);
  const std::string file = CategoryFeedFile(Game_Category);
  MenuAdUrl = file.empty() ? std::string() : ServiceSettings::FeedServer() + file;
}

void AdManager::OnEnable() {
  // The scene manager keeps this lambda, so it holds a handle and does nothing once the hub is
  // gone.
  Handle<AdManager> self(this);
  sceneLoadedId_ = SceneManager::AddSceneLoaded([self](const SceneInfo& scene, LoadSceneMode mode) {
    if (AdManager* hub = self.Get()) hub->OnSceneLoaded(scene, mode);
  });
}

void AdManager::OnDisable() {
  if (sceneLoadedId_) SceneManager::RemoveSceneLoaded(sceneLoadedId_);
  // Zero marks "not subscribed", so a second OnDisable does not remove the same id again.
  sceneLoadedId_ = 0;
}

void AdManager::Start() {
  if (GameObject* l = Loading.Get()) l->SetActive(true);
  LoadFirstScene();
  // Read before the increment, so SessionCount holds the number of earlier runs: 0 on the first
  // run, while 1 is stored for the next.
  SessionCount = PlayerPrefs::GetInt(kSessionCount, 0);
  PlayerPrefs::AddInt(kSessionCount, 1);
  GetGameObject().SetName("AdManager");
  SetInitialAdIndex();
}

void AdManager::OnSceneLoaded(const SceneInfo& scene, LoadSceneMode mode) {
  Debug::Log(std::string("------- OnSceneLoaded ") + scene.name + " mode=" +
             (mode == LoadSceneMode::Single ? "Single" : "Additive"));
  // Other scenes leave the loading screen and the menu ad alone.
  if (scene.buildIndex != kLoaderSceneIndex) return;
  if (GameObject* l = Loading.Get()) l->SetActive(false);
  if (AdInPages.size() > 0 && AdInPages[0] == 1 && menuAdImg && !IsMenuAdOpened) {
    // The flag is set only if the popup was there to take the call, so an absent popup leaves the
    // ad free to open on a later load of this scene.
    if (AdHubPeers::Call(HubPeer::MenuAdPage, "Open")) IsMenuAdOpened = true;
  }
}

// ---------------------------------------------------------------- boot

void AdManager::LoadFirstScene() {
  Debug::Log("------- LoadFirstScene");
  // The loading screen is hidden while the gift popup may show, and comes back below once the menu
  // is really about to load.
  if (GameObject* l = Loading.Get()) l->SetActive(false);
  if (!PlayerPrefs::HasKey(kWelcomeGift)) {
    // The flag is stored when the popup closes (this call again), in the frame that pays
    // a claimed gift: a run that ends while the popup shows offers it again next time.
    if (!welcomeGiftOpened_ && AdHubPeers::Call(HubPeer::WelcomeGift, "Open")) {
      welcomeGiftOpened_ = true;
      return;
    }
    if (!welcomeGiftOpened_) Debug::LogWarning("------- no welcome gift popup; loading on");
    PlayerPrefs::SetString(kWelcomeGift, "true");
  }
  if (IsMenuLoaded) return;
  if (GameObject* l = Loading.Get()) l->SetActive(true);
  // With the image already here the menu opens without a set delay. Otherwise this routine is the
  // 8-second limit, and OnMenuAdImageDownloaded may start a quicker one.
  StartCoroutine(OpenMenuScene(menuAdImg ? 0.0f : kMenuWaitWithoutImage, false));
}

Routine AdManager::OpenMenuScene(float waitTime, bool IsFromXml) {
  co_await WaitForSeconds(waitTime);
  // Two of these routines can be waiting at once, the timed one and the one started by the image.
  // The test comes after the wait so that whichever finishes second does not load the menu again.
  if (IsMenuLoaded) co_return;
  Debug::Log(std::string("-------- CallToOpenMenuScene IsFromXml=") + (IsFromXml ? "True" : "False"));
  SceneManager::LoadScene(kLoaderSceneIndex);
  IsMenuLoaded = true;
}

void AdManager::OnMenuAdImageDownloaded(std::string image) {
  menuAdImg = std::move(image);
  AdHubPeers::Call(HubPeer::MenuAdPage, "SetMenuAdTexture", *menuAdImg);
  Component* gift = AdHubPeers::Get(HubPeer::WelcomeGift);
  const bool giftShowing = gift && gift->GetGameObject().ActiveSelf();
  // The menu must not load underneath the gift popup, nor before the gift step is settled. In
  // those cases the image is just kept, and LoadFirstScene, called again when the popup closes,
  // finds it and waits 0 seconds.
  if (!giftShowing && PlayerPrefs::GetString(kWelcomeGift, "false") == "true")
    StartCoroutine(OpenMenuScene(0.0f, true));
}

// ---------------------------------------------------------------- page reports

bool AdManager::IsPageOn(int slot) const {
  // A slot is on when it holds its own number plus one. With {1, 0, 3}, slots 0 and 2 are on and
  // slot 1 is off; slot 3 lies past the end and counts as off.
  return slot >= 0 && slot < static_cast<int>(AdInPages.size()) && AdInPages[static_cast<size_t>(slot)] == slot + 1;
}

void AdManager::RunActions(PageType CurrentPage, int LvlNo, int score) {
  Debug::Log(std::string("----- RunActions pageType=") + PageName(CurrentPage));
  // Slots 1 to 5 stand for level selection, upgrade, LC, PreLF and LF. The Menu and InGame pages
  // load ahead for the pages that can follow them, and those pages then only schedule the show.
  // Invoke finds its target by name, so renaming ShowAd means changing these strings too.
  switch (CurrentPage) {
    case PageType::Menu:
      AdHubPeers::Call(HubPeer::PlayServices, "CheckAutoSignIn");
      if (IsPageOn(1) || IsPageOn(2)) RequestAd();
      RequestRewardVideo();
      break;
    case PageType::LvlSelection:
      RequestRewardVideo();
      if (IsPageOn(1)) Invoke("ShowAd", LsAdDelay);
      break;
    case PageType::Upgrade:
      RequestRewardVideo();
      if (IsPageOn(2)) Invoke("ShowAd", LsAdDelay);
      break;
    case PageType::InGame:
      RequestRewardVideo();
      if (IsPageOn(3) || IsPageOn(4) || IsPageOn(5)) RequestAd();
      break;
    case PageType::LC:
      CheckAndDisplayPopUp(LvlNo);
      if (IsPageOn(3)) Invoke("ShowAd", LcAdDelay);
      AdHubPeers::Call(HubPeer::PlayServices, "Check_UnlockAchievement", LvlNo);
      // A score of 0, or a negative one, is not submitted.
      if (score > 0) SubmitScore(score);
      break;
    case PageType::LF:
      if (IsPageOn(5)) Invoke("ShowAd", LfAdDelay);
      break;
    case PageType::PreLF:
      if (IsPageOn(4)) Invoke("ShowAd", PreLfAdDelay);
      break;
  }
}

bool AdManager::CheckAndDisplayPopUp(int LvlNo) {
  const bool online = isWifi_OR_Data_Availble();
  // Rating goes before sharing. A level in both lists gets the rating popup while IsRated is
  // missing or "false", and the sharing popup only after that. Offline, neither is scheduled.
  if (online && Contains(RatingPopInLevels, LvlNo) && PlayerPrefs::GetString(kIsRated, "false") == "false") {
    Invoke("ShowRatePopUp", PopUpDelayTime);
    return true;
  }
  if (online && Contains(SharingPopInLevels, LvlNo) && PlayerPrefs::GetString(kIsShared, "false") == "false") {
    Invoke("ShowSharePopUp", PopUpDelayTime);
    return true;
  }
  return false;
}

// ---------------------------------------------------------------- rotation

void AdManager::SetInitialAdIndex() {
  AdRotation::Restart(RotationAdsList, AdIndexAtRAdsList, RotationAdCheckCount);
  AdRotation::Restart(RotationVideoAdsList, AdIndexAtVideoRAdsList, RotationVideoAdCheckCount);
}

void AdManager::setNextInterstitialAdIndex() {
  RotationAdCheckCount = 0;
  AdRotation::Step(RotationAdsList, AdIndexAtRAdsList, RotationAdCheckCount);
}

void AdManager::setNextVideoAdIndex() {
  RotationVideoAdCheckCount = 0;
  AdRotation::Step(RotationVideoAdsList, AdIndexAtVideoRAdsList, RotationVideoAdCheckCount);
}

// ---------------------------------------------------------------- interstitials

void AdManager::RequestAd() {
  if (!isWifi_OR_Data_Availble()) return;
  // Page reports can come in quick succession; cancelling the earlier timer leaves one delayed
  // request at most.
  CancelInvoke("RequestAdWithDelay");
  const float now = Time::GameTime();
  const float due = LastAdShownTime + static_cast<float>(AdDelay);
  // Waits half of the remaining time, so the ad has the other half to load. Last shown at 100 with
  // AdDelay 60 and now 120: due at 160, so the request runs after 20 seconds, at 140.
  if (now < due) Invoke("RequestAdWithDelay", (due - now) * 0.5f);
  else RequestAdWithDelay();
}

void AdManager::RequestAdWithDelay() {
  AdController* ctl = AdController::instance.Get();
  if (!ctl) return;
  const int code = AdRotation::CurrentCode(RotationAdsList, AdIndexAtRAdsList, RotationAdCheckCount);
  const auto& list = RotationAdsList;
  // Only the network whose turn it is loads ahead. The size tests come before the indexing so that
  // a short list is never read past its end.
  if (list.size() >= 2 && list[1] != 0 && code == 2) ctl->RequestAdmobInterstitial();
  if (list.size() >= 1 && list[0] != 0 && code == 1) ctl->LoadIronSourceInterstitial();
  // Vireo gets no load call here; being in the list merely permits the controller to use it as a
  // fallback.
  if (Contains(list, 3)) ctl->IsEnableVireoInterstital = true;
}

void AdManager::ShowAd() {
  const float now = Time::GameTime();
  if (AdIndexAtRAdsList >= 0 && !RotationAdsList.empty() && now >= LastAdShownTime + static_cast<float>(AdDelay)) {
    const int code = AdRotation::CurrentCode(RotationAdsList, AdIndexAtRAdsList, RotationAdCheckCount);
    AdController* ctl = AdController::instance.Get();
    // This test must stay first: the three branches after it use ctl without checking. A code
    // outside 1 to 3 falls through to the last branch, which does not touch ctl.
    if (!ctl && code >= 1 && code <= 3) Debug::LogError("----------- no ad controller");
    else if (code == 1) ctl->ShowIronSourceInterstitial();
    else if (code == 2) ctl->ShowAdmobInterstitial();
    else if (code == 3) ctl->ShowVireoAd();
    else Debug::LogError("----------- Ads Not Activated");
    // The delay restarts and the turn passes whichever branch ran, so a network with nothing to
    // show does not keep its place.
    LastAdShownTime = now;
    setNextInterstitialAdIndex();
    return;
  }
  Debug::LogError("------- Wait for addelay or Ads Not Activated");
}

// ---------------------------------------------------------------- rewarded videos

void AdManager::RequestRewardVideo() {
  AdController* ctl = AdController::instance.Get();
  if (!ctl) return;
  for (int code : RotationVideoAdsList)
    if (code == 2) ctl->RequestAdmobRewardBasedVideo();
  if (Contains(RotationVideoAdsList, 3)) ctl->IsEnableVireoReward = true;
}

bool AdManager::VideoInProgress() const {
  const AdController* ctl = AdController::instance.Get();
  // Both flags are needed. The controller lowers its own as soon as an AdMob or IronSource reward
  // arrives, while videoPending_ stays up until the close is reported; the controller's flag also
  // covers videos started without the hub.
  return videoPending_ || (ctl && ctl->IsRewardVideoRequested);
}

void AdManager::ShowRewardVideoWithCallback(Component* owner, RewardVideoCallback SuccessCallback) {
  if (VideoInProgress()) {
    // The video on screen keeps its own callback; this request is turned away.
    Debug::Log("------ Reward video already in progress");
    setNextVideoAdIndex();
    return;
  }
  if (!owner || !SuccessCallback) {
    Debug::LogError("------ ShowRewardVideoWithCallback needs an owner and a callback");
    return;
  }
  // The owner is kept as a handle beside the callback, so that its existence can be checked when
  // the video ends.
  RewardSuccessEvent = StoredRewardCallback{Handle<Component>(owner), std::move(SuccessCallback)};
  PlayRewardVideo();
}

void AdManager::ShowRewardVideo(int coins, RewardType type) {
  if (VideoInProgress()) {
    Debug::Log("------ Reward video already in progress");
    setNextVideoAdIndex();
    return;
  }
  // No callback is stored on this path, so the result goes to CallbacksController; the amount and
  // type wait here until then.
  VideoRewardCoins = coins;
  VideoRewardType = type;
  PlayRewardVideo();
}

void AdManager::PlayRewardVideo() {
  if (AdIndexAtVideoRAdsList < 0 || RotationVideoAdsList.empty()) {
    VideoNotShown();
    return;
  }
  const int code = AdRotation::CurrentCode(RotationVideoAdsList, AdIndexAtVideoRAdsList, RotationVideoAdCheckCount);
  AdController* ctl = AdController::instance.Get();
  // Raised before the controller is called, because with nothing ready it can call VideoNotShown
  // before returning. Set afterwards, the flag would stay up and every later video would be
  // refused.
  videoPending_ = true;
  if (ctl && code == 1) ctl->ShowIronSourceRewardVideo();
  else if (ctl && code == 2) ctl->ShowAdmobRewardBasedVideo();
  else if (ctl && code == 3) ctl->ShowVireoRewardedVideoAd();
  else VideoNotShown();
  setNextVideoAdIndex();
}

void AdManager::VideoWatchedSuccessfully(bool isRewarded) {
  videoPending_ = false;
  if (RewardSuccessEvent.IsSet()) {
    // The callback is moved out and the slot emptied before it runs. It may ask for another video
    // at once, and clearing the slot afterwards would wipe the new request's callback.
    StoredRewardCallback cb = std::move(RewardSuccessEvent);
    RewardSuccessEvent = {};
    // A page that went away meanwhile hears nothing.
    if (cb.owner) cb.fn(isRewarded);
    return;
  }
  if (CallbacksController* callbacks = CallbacksController::instance.Get()) callbacks->VideoRewardCallback(isRewarded);
}

void AdManager::VideoNotShown() {
  videoPending_ = false;
  // The stored callback is dropped without being called, so a caller gets no result for a video
  // that never showed.
  RewardSuccessEvent = {};
}

Routine AdManager::AddCoinsWithDelay(float waitTime, int coins, RewardDescType TypeofDesc) {
  co_await WaitForSeconds(waitTime);
  // Looked up after the wait, so a callbacks controller that disappeared in the meantime is not
  // used.
  if (CallbacksController* callbacks = CallbacksController::instance.Get())
    callbacks->AddCoins(coins, TypeofDesc, RewardType::Coins);
}

// ---------------------------------------------------------------- services and forwards

void AdManager::ShowToast(const std::string& msg) {
  // Call returns false when no web-view controller is published, and the message then goes to the
  // log.
  if (AdHubPeers::Call(HubPeer::WebView, "ShowToastMsg", msg)) return;
  Debug::Log("Toast: " + msg);
}

bool AdManager::isWifi_OR_Data_Availble() const {
  const NetworkReachability r = Device::InternetReachability();
  return r == NetworkReachability::ViaCarrier || r == NetworkReachability::ViaLocalArea;
}

void AdManager::ShowLeaderBoards() { AdHubPeers::Call(HubPeer::PlayServices, "ShowLeaderBoards"); }
void AdManager::ShowAchievements() { AdHubPeers::Call(HubPeer::PlayServices, "ShowAchievements"); }
void AdManager::UnlockAchievements(int LvlNo) {
  AdHubPeers::Call(HubPeer::PlayServices, "Check_UnlockAchievement", LvlNo);
}
void AdManager::SubmitScore(int score) { AdHubPeers::Call(HubPeer::PlayServices, "SubmitScoreToLB", score); }
void AdManager::ShowMoreGames() { AdHubPeers::Call(HubPeer::WebView, "ShowMoreGames"); }
void AdManager::ShowRatePopUp() { AdHubPeers::Call(HubPeer::RatePage, "Open"); }
void AdManager::ShowSharePopUp() { AdHubPeers::Call(HubPeer::SharePage, "Open"); }
void AdManager::ShowSocialBtns() { AdHubPeers::Call(HubPeer::SocialBtns, "Open"); }
void AdManager::HideSocialBtns() { AdHubPeers::Call(HubPeer::SocialBtns, "Close"); }
void AdManager::ShowLCMoreGames() { AdHubPeers::Call(HubPeer::LCMoreGames, "Open"); }
void AdManager::HideLCMoreGames() { AdHubPeers::Call(HubPeer::LCMoreGames, "Close"); }

void AdManager::GoToPush() {
  if (SceneManager::Exists("PushController")) SceneManager::LoadScene("PushController");
  else Debug::Log("------- no scene PushController");
}

// ---------------------------------------------------------------- share and follow

void AdManager::PayLater(int rewardCoins) {
  // Zero or negative coins start no routine. The follow actions pay through here as well, so their
  // coins also carry the Sharing description.
  if (rewardCoins > 0) StartCoroutine(AddCoinsWithDelay(2.0f, rewardCoins, RewardDescType::Sharing));
}

void AdManager::FacebookShare(int rewardCoins) {
  if (WebViewController* web = WebViewController::instance.Get()) web->FBShare(ShareUrl);
  PayLater(rewardCoins);
}

void AdManager::ShareIT() {
  if (WebViewController* web = WebViewController::instance.Get()) web->ShareIt(static_cast<int>(RewardDescType::Sharing));
}

void AdManager::Follow(const char* page, const char* usedFlag, int rewardCoins) {
  Device::OpenURL(page);
  // The flag is written but not tested here, so a caller that wants to pay only once must check it
  // before calling.
  PlayerPrefs::SetString(usedFlag, "true");
  PayLater(rewardCoins);
}

void AdManager::FBLike(int rewardCoins) { Follow(ServiceSettings::kFacebookPage, "FacebookUsed", rewardCoins); }
void AdManager::YoutubeSubscribe(int rewardCoins) {
  Follow(ServiceSettings::kYoutubeChannel, "YoutubeUsed", rewardCoins);
}
void AdManager::TwitterFollow(int rewardCoins) { Follow(ServiceSettings::kTwitterPage, "TwitterUsed", rewardCoins); }
void AdManager::InstagramFollow(int rewardCoins) {
  Follow(ServiceSettings::kInstagramPage, "InstagramUsed", rewardCoins);
}
