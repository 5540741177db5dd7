/*
 * Reads the balance from the preferences on each call, so all sample scenes share one value.
 */
#include "ads/samples/samplecoins.h"

#include "platform/prefs/playerprefs.h"

using namespace engine;

namespace SampleCoins {

int Get() { return PlayerPrefs::GetInt("MyCoins", 100); }

// On a first run, adding 50 stores 150.
void Add(int coins) { PlayerPrefs::SetInt("MyCoins", Get() + coins); }

void Show(const Handle<Text>& text) {
  if (Text* t = text.Get()) t->SetText("Coins:" + std::to_string(Get()));
}

}  // namespace SampleCoins
