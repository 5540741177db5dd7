#pragma once
// The five-star rate prompt: four or five stars lead to the store page and the rate
// coins; fewer only thank the player. Either way the player is not asked again.
#include <vector>

#include "platform/core/core.h"
#include "platform/ui/event.h"
#include "platform/ui/text.h"

class RatePage : public engine::Behaviour {
 public:
  static inline engine::Handle<RatePage> instance;
  // Raised once the player has rated (either button).
  static inline engine::Event<> RateSuccessCallBack;

  engine::Handle<engine::GameObject> PopUp;
  std::vector<engine::Handle<engine::GameObject>> FillStars;
  engine::Handle<engine::GameObject> RateBtn, ThankYouBtn;
  engine::Handle<engine::Text> Desc;

  static void RegisterMethods(engine::MethodTable& t) {
    t.Add("Open", &RatePage::Open);
    t.Add("StarClick", &RatePage::StarClick);
    t.Add("RateClick", &RatePage::RateClick);
    t.Add("ThankYouClick", &RatePage::ThankYouClick);
    t.Add("Close", &RatePage::Close);
  }

  void Awake() override;

  void Open();
  void StarClick(int StarCount);
  void RateClick();
  void ThankYouClick();
  void Close();
};
