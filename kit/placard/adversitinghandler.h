#pragma once
// A counter of videos still to be seen and of the money they paid: a plain object, not
// a scene component. It calls no advertising network and shows nothing; whoever owns
// it calls its per-frame step. The first counter made becomes the Singleton and is the
// only one with an automatic video period.
#include <memory>
#include <string>

namespace QVX::Placard {

class AdversitingHandler {
 public:
  static inline AdversitingHandler* Singleton = nullptr;

  float timeBetweenAutomaticVideos = 0.0f;  // seconds
  int PerVideoMoneyIncrease = 2500;
  bool weCanSeeVideosNow = true;
  int leftVideosToSee = 0;
  float showVideoInTheBeginningCounter = 9.0f;  // seconds
  int actualPlayerMoney = 0;                    // the counter's own tally, not the save game's

  explicit AdversitingHandler(const std::string& zone);
  // The clean-up: a counter that goes away stops being the Singleton.
  ~AdversitingHandler();
  AdversitingHandler(const AdversitingHandler&) = delete;
  AdversitingHandler& operator=(const AdversitingHandler&) = delete;

  // Makes the counter that the kit keeps, when there is no Singleton.
  static void LoadIfNotExists(const std::string& zone);
  // Forgets the counter that LoadIfNotExists made.
  static void Release();

  void ShowVideo(bool rewarded, const std::string& zone);
  void DoOnFail();
  void DoOnClosed();
  // The per-frame step, dt seconds after the last one.
  void Update(float dt);

 private:
  static inline std::unique_ptr<AdversitingHandler> kept_;
};

}  // namespace QVX::Placard
