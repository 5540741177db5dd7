#pragma once
// The gun shop page. It owns the names of the seven stored economy keys and the cash
// and unlock operations that every other component goes through.
#include <string>

#include "platform/core/core.h"

class Upgradepage : public engine::Behaviour {
 public:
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

  static inline int Gunindexvalue = 0;  // the selected gun, not stored

  // Writes the default of every missing key; a key that exists is never changed.
  static void Initializedata();
  static int CheckCash();
  static void Addcash(int Cashvalue);
  // No check here: every caller spends only when CheckCash() >= price.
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
};
