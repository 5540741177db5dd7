#pragma once
// The ad check page: one button per operation of the check wrapper, and back.
#include "platform/core/core.h"

class AdsCheckSamplePage : public engine::Behaviour {
 public:
  void AdmobInterstitalLoad();
  void AdmobInterstitialShow();
  void AdmobRewardedlLoad();
  void AdmobRewardedShow();
  void VireoInterstitalShow();
  void VireoRewardedShow();
  void IronSourceInterstitalLoad();
  void IronSourceInterstitialShow();
  void IronSourceRewardedShow();
  void IronSourceValidate();
  void BackClick();
};
