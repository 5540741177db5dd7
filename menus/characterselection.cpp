#include "menus/characterselection.h"

#include "menus/upgradepage.h"

int Characterselection::CheckCash() { return Upgradepage::CheckCash(); }

void Characterselection::Deductcash(int Cashvalue) { Upgradepage::Deductcash(Cashvalue); }

bool Characterselection::Unlockcharnow(int indexvalue) {
  return Upgradepage::UnlockAt(Upgradepage::Charactersunlocked, Upgradepage::CharacterSlots, indexvalue);
}
