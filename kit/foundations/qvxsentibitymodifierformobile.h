#pragma once
// The look sensitivities a mobile scene was authored with; nothing reads them at run time.
#include "platform/core/core.h"

namespace QVX::Characters::FirstPerson {

class QVXSentibityModifierForMobile : public engine::Behaviour {
 public:
  float XSentibity = 1.0f;
  float YSentibity = 0.25f;
};

}  // namespace QVX::Characters::FirstPerson
