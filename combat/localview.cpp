/*
 * Counts every view as local in the tutorial outside a room, otherwise asks IsMine.
 */
#include "combat/localview.h"

#include "combat/smoothsceneloader.h"
#include "platform/rooms/roomsservice.h"

bool IsLocalView(const engine::NetworkView& view) {
  if (SmoothSceneLoader::NeedTutorial && !engine::RoomsService::Client().InRoom()) return true;
  return view.IsMine();
}
