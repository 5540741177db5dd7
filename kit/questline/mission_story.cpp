/*
 * Overwrites the payment and the text and sound switches during StartExtended, whatever they were
 * set to before.
 */
#include "kit/questline/mission_story.h"

namespace QVX::Questline {

void Mission_Story::LoadGenericSpecifics() {
  missionPayment = 0;
  startingTextOn = false;
  startingSoundOn = false;
  endingTextOn = false;
  endingSoundOn = false;
}

}  // namespace QVX::Questline
