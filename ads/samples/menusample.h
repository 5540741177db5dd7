/*
 * Holds no state but the coin text, so the scene can be left and loaded again freely; balance and
 * level live outside it.
 */
#pragma once
// The developer's sample menu: every hub feature one button away.
#include "platform/core/core.h"
#include "platform/ui/text.h"

class MenuSample : public engine::Behaviour {
 public:
  // May be left unset: the balance is then still kept, just not shown.
  engine::Handle<engine::Text> CoinsTxt;

  void Start() override;

  void PlayClick();
  void WatchVideoClick();
  void DefaultRewardVideoClick();
  void LeaderboardClick();
  void AchievementsClick();
  void MoreGamesClick();
  void SubmitScoreClick();
  void ShowAdClick();
  void IronSourceLoadClick();
  void IronSourceShowClick();
  void IronSourceVideoClick();
  void FBLoginClick();
  void FBShareClick();
  void AdCheckClick();
};
