#pragma once
// A story link: it pays nothing, shows and plays nothing, finishes as soon as it works,
// and starts its linked mission when it completes.
#include "kit/questline/genericmission.h"

namespace QVX::Questline {

class Mission_Story : public GenericMission {
 public:
  void LoadGenericSpecifics() override;
  void DoWorkingThings() override { Finish(); }
};

}  // namespace QVX::Questline
