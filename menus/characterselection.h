#pragma once
// The character selection page. Its cash operations act on the one cash key.
#include "platform/core/core.h"

class Characterselection : public engine::Behaviour {
 public:
  static inline engine::Handle<Characterselection> Obj;
  static inline int Charindexvalue = 0;  // the selected character, not stored

  static int CheckCash();
  static void Deductcash(int Cashvalue);
  // Marks character `indexvalue` owned; an index outside the string is refused (false).
  static bool Unlockcharnow(int indexvalue);
};
