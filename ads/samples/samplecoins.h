#pragma once
// The sample screens' own coin balance, apart from the game's cash.
#include <string>

#include "platform/ui/text.h"
#include "platform/core/core.h"

namespace SampleCoins {

int Get();                                  // "MyCoins", 100 when absent
void Add(int coins);
void Show(const engine::Handle<engine::Text>& text);  // "Coins:" and the balance

}  // namespace SampleCoins
