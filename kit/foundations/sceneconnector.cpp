#include "kit/foundations/sceneconnector.h"

namespace QVX::Generic {

engine::Handle<SceneConnector> SceneConnector::Singleton;

}  // namespace QVX::Generic
