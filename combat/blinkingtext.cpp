/*
 * Adds up frame time, switching the text on at half a second and off at one.
 */
#include "combat/blinkingtext.h"

#include "platform/ui/text.h"

using namespace engine;

void BlinkingText::Update() {
  timer += Time::DeltaTime();
  Text* text = GetComponent<Text>();
  if (timer >= 0.5f && text) text->SetEnabled(true);
  if (timer >= 1.0f) {
    if (text) text->SetEnabled(false);
    timer = 0.0f;
  }
}
