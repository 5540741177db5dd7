#include "menus/upgradepage.h"

#include "platform/prefs/playerprefs.h"

using namespace engine;

std::string Upgradepage::DefaultUnlockString(int slots) {
  if (slots <= 0) return {};
  return "1" + std::string(static_cast<size_t>(slots - 1), '0');
}

void Upgradepage::Initializedata() {
  if (!PlayerPrefs::HasKey(Gunsunlocked)) PlayerPrefs::SetString(Gunsunlocked, DefaultUnlockString(GunSlots));
  if (!PlayerPrefs::HasKey(Charactersunlocked))
    PlayerPrefs::SetString(Charactersunlocked, DefaultUnlockString(CharacterSlots));
  if (!PlayerPrefs::HasKey(Totalcash)) PlayerPrefs::SetInt(Totalcash, 0);
  if (!PlayerPrefs::HasKey(Totalmissionsunlocked)) PlayerPrefs::SetInt(Totalmissionsunlocked, 1);
  if (!PlayerPrefs::HasKey(Sensitivityvalue)) PlayerPrefs::SetInt(Sensitivityvalue, 5);
  if (!PlayerPrefs::HasKey(Grenadesavailable)) PlayerPrefs::SetInt(Grenadesavailable, 2);
  if (!PlayerPrefs::HasKey(Launchersavailable)) PlayerPrefs::SetInt(Launchersavailable, 1);
}

int Upgradepage::CheckCash() { return PlayerPrefs::GetInt(Totalcash); }

void Upgradepage::Addcash(int Cashvalue) { PlayerPrefs::SetInt(Totalcash, CheckCash() + Cashvalue); }

void Upgradepage::Deductcash(int Cashvalue) { PlayerPrefs::SetInt(Totalcash, CheckCash() - Cashvalue); }

bool Upgradepage::IsUnlocked(const std::string& unlockString, int index) {
  return index >= 0 && index < static_cast<int>(unlockString.size()) && unlockString[static_cast<size_t>(index)] == '1';
}

bool Upgradepage::UnlockAt(const std::string& key, int slots, int index) {
  if (index < 0 || index >= slots) {
    Debug::LogError("unlock refused: no position " + std::to_string(index) + " in " + key);
    return false;
  }
  std::string s = PlayerPrefs::GetString(key);
  if (static_cast<int>(s.size()) < slots) s.resize(static_cast<size_t>(slots), '0');
  s[static_cast<size_t>(index)] = '1';
  PlayerPrefs::SetString(key, s);
  return true;
}

bool Upgradepage::Unlockbikenow(int indexvalue) { return UnlockAt(Gunsunlocked, GunSlots, indexvalue); }
