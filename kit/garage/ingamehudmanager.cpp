/*
 * Defines the static handle that Start points at the running HUD.
 */
#include "kit/garage/ingamehudmanager.h"

namespace QVX::Garage {

engine::Handle<InGameHudManager> InGameHudManager::Singleton;

}  // namespace QVX::Garage
