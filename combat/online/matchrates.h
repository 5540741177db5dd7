#pragma once
// The rates this client keeps per member of its match. A member's number is its room's,
// so each match starts them afresh: a newcomer handed an old number inherits nothing.
#include "combat/online/senderrate.h"

namespace matchrates {

SenderRate& Warnings();  // lines that tell a dropped call
SenderRate& Dresses();   // a body dressed again
SenderRate& Teams();     // a bot's teams told again
void Clear();

}  // namespace matchrates
