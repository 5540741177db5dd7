#pragma once
// The gun shop page: one gun model at a time in a small 3D scene with its own camera,
// its stats and price, a purchase for earned cash, and Play on to the match with the
// selected gun. It also owns the names of the seven stored economy keys and the cash
// and unlock operations that every other component goes through.
#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/core/core.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class Upgradepage : public engine::Behaviour {
 public:
  // Display stats of one gun; gameplay takes its damage values elsewhere.
  struct Weapons {
    int Powervalue = 0;
    int Damage = 0;
    int Bullets = 0;
  };

  static inline engine::Handle<Upgradepage> Obj;

  // Stored key names; code reads them from here, never from a literal.
  static inline std::string Gunsunlocked = "GunsunlockedIronquake";
  static inline std::string Charactersunlocked = "CharactersunlockedIronquake";
  static inline std::string Totalcash = "TotalcashNewIronquake";
  static inline std::string Totalmissionsunlocked = "TotalmissionsunlockedNewIronquake";
  static inline std::string Sensitivityvalue = "SensitivityvalueNewIronquake";
  static inline std::string Grenadesavailable = "GrenadesavailableIronquake";
  static inline std::string Launchersavailable = "LaunchersavailableIronquake";

  // Positions of the unlock strings: one per gun, one per character.
  static constexpr int GunSlots = 44;
  static constexpr int CharacterSlots = 16;

  static constexpr float kDisableDelay = 0.15f;
  // From this gun number on the next arrow shows half transparent.
  static constexpr int kDimNextFrom = 29;
  static constexpr float kCameraFollow = 5.0f;  // share of the distance closed per second

  static inline int Gunindexvalue = 0;  // the selected gun, not stored
  // The last gun shown that the player owns; a level is never armed with a gun for sale.
  static inline int Lastownedgun = 0;

  engine::Handle<engine::Animator> Setanim;
  engine::Handle<engine::GameObject> Upgradecam;
  engine::Handle<engine::GameObject> Buytbutton;  // shown for a locked gun
  engine::Handle<engine::GameObject> Playbutton;  // shown for an owned gun
  std::vector<int> Gunprices;  // its length is the number of guns offered
  engine::Handle<engine::Text> _Pricetext;
  engine::Handle<engine::Text> Availablecahtext;
  engine::Handle<engine::GameObject> Allweapons;  // optional root of the gun models
  std::vector<engine::Handle<engine::GameObject>> Allguns;
  std::vector<engine::Vector3> Gunspositions;
  engine::Handle<engine::GameObject> Camparentobj;  // the camera rig
  std::vector<Weapons> UpgradeWeapons;
  engine::Handle<engine::Text> Assignpower, Assigndamage, Assignbullets;
  engine::Handle<engine::Image> Nextbutton, Previousbutton;
  engine::Color Colorvalue = engine::Color::White();

  static void RegisterMethods(engine::MethodTable& t) {
    t.Add("Upgradeup", &Upgradepage::Upgradeup);
    t.Add("UpgradeDown", &Upgradepage::UpgradeDown);
    t.Add("Disablenow", &Upgradepage::Disablenow);
  }

  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

  void Upgradeup();
  // Leaving the page on a gun for sale returns the selection to the last owned one.
  void UpgradeDown();
  void Disablenow();
  void CheckGuns();
  void CheckCashfunc();
  void Nextbuttonclicked();
  void Prevbuttonclicked();
  // With too little cash nothing changes; a gun the unlock string has no place for is
  // refused whole.
  void Purchasegunnow();
  void Playbuttonclicked();
  void Backbuttonclicked();
  void ShowMenunow();
  void ShowModeselectionpage();

  // Writes the default of every missing key; a key that exists is never changed.
  static void Initializedata();
  static int CheckCash();
  // Both saturate within 0..INT_MAX: a huge stored cash neither wraps nor goes negative.
  static void Addcash(int Cashvalue);
  // No price check here: every caller spends only when CheckCash() >= price.
  static void Deductcash(int Cashvalue);
  // Marks gun `indexvalue` owned; an index outside the string is refused (false).
  static bool Unlockbikenow(int indexvalue);

  // Whether position `index` of an unlock string reads as owned; a position the string
  // does not have (short or damaged) is not owned.
  static bool IsUnlocked(const std::string& unlockString, int index);
  // Sets position `index` of the string stored under `key` (`slots` positions long) to
  // owned and stores it again; a short stored string is first padded with '0'.
  static bool UnlockAt(const std::string& key, int slots, int index);
  static std::string DefaultUnlockString(int slots);
  static bool IsGunOwned(int index);

 private:
  static void StoreCash(long long cash);
};
