/*
 * Publishes the level's handler through Singleton when it awakes.
 */
#include "kit/sandlot/subscenehandler.h"

namespace QVX::Sandlot {

engine::Handle<SubSceneHandler> SubSceneHandler::Singleton;

void SubSceneHandler::Awake() { Singleton.Reset(this); }

}  // namespace QVX::Sandlot
