#pragma once
// Quits the application on the back key, for scenes that call it.
#include "platform/core/core.h"

class QuitOnEscapeOrBack : public engine::Behaviour {
 public:
  void UpdateA();
};
