/*
 * Hands its object to the engine's keep-alive call as it wakes.
 */
#include "combat/dontdestroyonload.h"

void DontDestroyOnLoad::Awake() { engine::DontDestroyOnLoad(&GetGameObject()); }
