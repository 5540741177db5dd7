/*
 * Writes the stored start count to the text on the same object, if the scene enables it.
 */
#include "ads/samples/session_n_pagenav_countdisplay.h"

#include "platform/prefs/playerprefs.h"
#include "platform/ui/text.h"

using namespace engine;

void Session_N_PageNav_CountDisplay::SetNavigationCountDisplay() {
  if (!isSessionNavteCount) return;
  if (Text* t = GetComponent<Text>()) t->SetText("SessionCount=" + std::to_string(PlayerPrefs::GetInt("SessionCount", 1)));
}
