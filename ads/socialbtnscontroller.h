#pragma once
// One social follow button at a time: the offer moves on by one network each time the
// panel shows, and networks already followed are skipped for good.
#include <array>

#include "platform/core/core.h"
#include "platform/ui/text.h"

class SocialBtnsController : public engine::Behaviour {
 public:
  static inline engine::Handle<SocialBtnsController> instance;

  engine::Handle<engine::GameObject> FacebookBtn, YoutubeBtn, TwitterBtn, InstagramBtn;
  engine::Handle<engine::Text> FBCoinsTxt, YoutubeCoinsTxt, TwitterCoinsTxt, InstagramCoinsTxt;
  int FBRewardCoins = 0, YoutubeRewardCoins = 0, TwitterRewardCoins = 0, InstagramRewardCoins = 0;
  int BtnType = 0;  // 0 Facebook, 1 Youtube, 2 Twitter, 3 Instagram
  bool IsFoundPossibility = false;

  static void RegisterMethods(engine::MethodTable& t) {
    t.Add("Open", &SocialBtnsController::Open);
    t.Add("Close", &SocialBtnsController::Close);
    t.Add("FacebookBtnClick", &SocialBtnsController::FacebookBtnClick);
    t.Add("YoutubeBtnClick", &SocialBtnsController::YoutubeBtnClick);
    t.Add("TwitterBtnClick", &SocialBtnsController::TwitterBtnClick);
    t.Add("InstagramBtnClick", &SocialBtnsController::InstagramBtnClick);
  }

  void Awake() override;
  void OnEnable() override;

  void Open();
  void Close();
  void FacebookBtnClick();
  void YoutubeBtnClick();
  void TwitterBtnClick();
  void InstagramBtnClick();

 private:
  void Search();
  std::array<engine::Handle<engine::GameObject>, 4> Buttons() const {
    return {FacebookBtn, YoutubeBtn, TwitterBtn, InstagramBtn};
  }
};
