/*
 * Offers one of four follow buttons at a time. Enabling the panel runs Open, which writes the
 * reward texts, and then Search, which shows the first network without a used flag, starting from
 * an index kept in PlayerPrefs. Search stores the following index at once, so the offer rotates
 * across sessions as well as clicks. The used flags are only read here; a click passes the reward
 * to the hub and searches again.
 */
#include "ads/socialbtnscontroller.h"

#include "ads/adhubpeers.h"
#include "ads/admanager.h"
#include "platform/prefs/playerprefs.h"

using namespace engine;

namespace {
constexpr const char* kNextType = "ScocialBtnType";
constexpr std::array<const char*, 4> kUsedFlags{"FacebookUsed", "YoutubeUsed", "TwitterUsed", "InstagramUsed"};

bool Used(size_t network) { return PlayerPrefs::GetString(kUsedFlags[network], "false") == "true"; }

// The stored next network; anything outside 0 to 3 counts as 0.
int StoredType() {
  const int t = PlayerPrefs::GetInt(kNextType, 0);
  return t < 0 || t > 3 ? 0 : t;
}
}  // namespace

void SocialBtnsController::Awake() {
  instance = this;
  AdHubPeers::Publish(HubPeer::SocialBtns, this);
}

void SocialBtnsController::OnEnable() { Open(); }

void SocialBtnsController::Open() {
  if (!GetGameObject().ActiveSelf()) {
    GetGameObject().SetActive(true);  // enabling runs Open again
    return;
  }
  const std::array<std::pair<Handle<Text>, int>, 4> texts{{{FBCoinsTxt, FBRewardCoins},
                                                          {YoutubeCoinsTxt, YoutubeRewardCoins},
                                                          {TwitterCoinsTxt, TwitterRewardCoins},
                                                          {InstagramCoinsTxt, InstagramRewardCoins}}};
  for (const auto& [text, coins] : texts)
    if (Text* t = text.Get()) t->SetText(std::to_string(coins));
  BtnType = StoredType();
  Search();
}

void SocialBtnsController::Search() {
  // Hiding all four first keeps at most one button visible; when every network is used, none is
  // shown and IsFoundPossibility stays false.
  for (auto& b : Buttons()) SetShown(b, false);
  IsFoundPossibility = false;
  // At most one pass over the four networks: the first one not yet followed shows.
  for (int tries = 0; tries < 4; ++tries) {
    bool all = true;
    for (size_t n = 0; n < kUsedFlags.size(); ++n) all = all && Used(n);
    if (all) return;
    BtnType = StoredType();
    if (!Used(static_cast<size_t>(BtnType))) {
      SetShown(Buttons()[static_cast<size_t>(BtnType)], true);
      IsFoundPossibility = true;
      PlayerPrefs::SetInt(kNextType, BtnType + 1);  // a stored 4 reads as 0
      return;
    }
    // Past the last network the index wraps to 0. With 2 stored and networks 2 and 3 used, the
    // tries go 2, 3, 0, and an unused network 0 is shown with 1 stored for next time.
    PlayerPrefs::SetInt(kNextType, BtnType + 1 > 3 ? 0 : BtnType + 1);
  }
}

void SocialBtnsController::Close() { GetGameObject().SetActive(false); }

void SocialBtnsController::FacebookBtnClick() {
  if (AdManager* hub = AdManager::instance.Get()) hub->FBLike(FBRewardCoins);
  // Showing this button already moved the stored index on, so the search starts at the next
  // network even if this one's used flag is not set yet.
  Search();
}

void SocialBtnsController::YoutubeBtnClick() {
  if (AdManager* hub = AdManager::instance.Get()) hub->YoutubeSubscribe(YoutubeRewardCoins);
  Search();
}

void SocialBtnsController::TwitterBtnClick() {
  if (AdManager* hub = AdManager::instance.Get()) hub->TwitterFollow(TwitterRewardCoins);
  Search();
}

void SocialBtnsController::InstagramBtnClick() {
  if (AdManager* hub = AdManager::instance.Get()) hub->InstagramFollow(InstagramRewardCoins);
  Search();
}
