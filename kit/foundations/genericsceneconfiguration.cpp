#include "kit/foundations/genericsceneconfiguration.h"

namespace QVX::Generic {

engine::Handle<GenericSceneConfiguration> GenericSceneConfiguration::Singleton;

}  // namespace QVX::Generic
