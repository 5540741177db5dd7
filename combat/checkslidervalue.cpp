/*
 * Keeps the slider, the saved preference and the static step in agreement. Waking and enabling
 * read the preference; a slider move writes it and reads it back. The camera look uses the static
 * step to pick its sensitivity.
 */
#include "combat/checkslidervalue.h"

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "menus/upgradepage.h"
#include "platform/prefs/playerprefs.h"

using namespace engine;

void Checkslidervalue::Awake() { Sensitivityvalue = PlayerPrefs::GetInt(Upgradepage::Sensitivityvalue); }

void Checkslidervalue::OnEnable() {
  const int saved = PlayerPrefs::GetInt(Upgradepage::Sensitivityvalue);
  if (Slider* slider = _Slidervalue.Get()) slider->SetValue(static_cast<float>(saved));
  Sensitivityvalue = saved;
}

void Checkslidervalue::CheckSlidervaluefunc() {
  Slider* slider = _Slidervalue.Get();
  if (!slider) return;
  const float value = slider->Value();
  // Fractions round up: 4.2 is stored as 5.
  PlayerPrefs::SetInt(Upgradepage::Sensitivityvalue, static_cast<int>(std::ceil(value)));
  Sensitivityvalue = PlayerPrefs::GetInt(Upgradepage::Sensitivityvalue);
  Debug::Log(fmt::format("_SLider value {} Sensitivity : {}", value, Sensitivityvalue));
}
