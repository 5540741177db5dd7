/*
 * Ends each frame by having PlayerPrefs commit its current store.
 */
#include "platform/prefs/prefsservice.h"

#include "platform/prefs/playerprefs.h"

namespace engine {

void PrefsService::OnEndOfFrame() { PlayerPrefs::Save(); }

}  // namespace engine
