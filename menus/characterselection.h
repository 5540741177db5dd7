#pragma once
// Character selection, the first page of both roads: the character models in a 3D
// carousel with their own camera, a purchase for earned cash, and on to the gun shop.
// Its cash operations act on the one cash key.
#include <deque>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/core/core.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class Characterselection : public engine::Behaviour {
 public:
  static inline engine::Handle<Characterselection> mee;
  static inline int Charindexvalue = 0;  // the selected character, not stored
  // The last character shown that the player owns; a level never dresses the player
  // in a character for sale.
  static inline int Lastownedchar = 0;

  static constexpr float kDisableDelay = 0.15f;
  static constexpr float kSlideOutX = 5.0f;      // where a model leaves to on Next (Prev: the other side)
  static constexpr float kSlideOutTime = 1.0f;
  static constexpr float kSlideInTime = 0.5f;
  static constexpr float kArrowsBackAfter = 0.5f;
  static constexpr float kSwitchOffAfter = 1.0f;

  std::vector<engine::Handle<engine::GameObject>> Characters;
  engine::Handle<engine::GameObject> Charactercam;
  engine::Handle<engine::GameObject> Camparentobj;  // the camera rig
  engine::Handle<engine::GameObject> Allcharacters;  // optional root of the models
  engine::Handle<engine::GameObject> Buytbutton;     // shown for a locked character
  engine::Handle<engine::GameObject> Gunselectionpage;  // on to the gun shop, shown for an owned one
  engine::Handle<engine::GameObject> UpgardeObj;
  engine::Handle<engine::Animator> Setanim;
  std::vector<int> Charprices;  // its last index bounds the carousel
  engine::Handle<engine::Text> _Pricetext;
  engine::Handle<engine::Text> Availablecahtext;
  engine::Handle<engine::Image> Nextbutton, Previousbutton;  // images on the arrow buttons
  engine::Vector3 pos{0.0f, 0.15f, -15.0f};

  static void RegisterMethods(engine::MethodTable& t) {
    t.Add("Characterup", &Characterselection::Characterup);
    t.Add("CharacterDown", &Characterselection::CharacterDown);
    t.Add("Disablenow", &Characterselection::Disablenow);
    t.Add("Deactiveplayerprev", &Characterselection::Deactiveplayerprev);
    t.Add("Deactiveplayernext", &Characterselection::Deactiveplayernext);
    t.Add("Activatebtns", &Characterselection::Activatebtns);
  }

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  void Characterup();
  // Leaving the page on a character for sale returns the selection to the last owned one.
  void CharacterDown();
  void Disablenow();
  void CheckChars();
  void CheckCashfunc();
  void Nextbuttonclicked();
  void Prevbuttonclicked();
  // Switch off the model a carousel step left, one second after the step; never the
  // model selected by then.
  void Deactiveplayerprev();
  void Deactiveplayernext();
  void Activatebtns();
  // With too little cash nothing changes; a character the unlock string has no place
  // for is refused whole.
  void PurchaseCharnow();
  void Gotoupgrade();
  void ShowMenunow();

  int LastIndex() const { return static_cast<int>(Charprices.size()) - 1; }

  static int CheckCash();
  static void Deductcash(int Cashvalue);
  // Marks character `indexvalue` owned; an index outside the string is refused (false).
  static bool Unlockcharnow(int indexvalue);
  static bool IsCharacterOwned(int index);

 private:
  engine::GameObject* Model(int index) const;
  void Slide(int index, float x, float time);
  void SwitchOff(int index);
  static int TakeOldest(std::deque<int>& left, int fallback);
  void SetArrowsInteractable(bool on);

  // The model each pending switch-off is for, oldest first, one queue per name.
  std::deque<int> leftByNext_;
  std::deque<int> leftByPrev_;
};
