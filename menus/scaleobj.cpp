/*
 * Starts a scale tween on its object from the given x and y, keeping its z.
 */
#include "menus/scaleobj.h"

#include "platform/tween/tween.h"

using namespace engine;

void ScaleObj::Start() {
  const Vector3 from{_xx, _yy, GetTransform().LocalScale().z};
  Tween::ScaleFrom(GetGameObject(), from,
                   {.time = _time, .delay = _delay, .easeType = _easetype, .loopType = _looptype});
}
