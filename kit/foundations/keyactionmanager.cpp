/*
 * Defines the shared handle that Awake sets and KeyOr reads.
 */
#include "kit/foundations/keyactionmanager.h"

namespace QVX::Generic {

engine::Handle<KeyActionManager> KeyActionManager::Singleton;

}  // namespace QVX::Generic
