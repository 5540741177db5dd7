#pragma once
// The ring of heavy spheres the demo throwers hurl at traffic and pedestrians: made once,
// parked inactive, and reused in turn.
#include <functional>
#include <optional>
#include <vector>

#include "platform/core/gameobject.h"
#include "platform/core/handle.h"
#include "platform/core/mathf.h"

namespace engine {
class Camera;
}

namespace QVX::Basics {

using KillerSphereList = std::vector<engine::Handle<engine::GameObject>>;

// `count` inactive spheres with a collider and a rigid body (of `mass` when given);
// `arm` adds the killer components each thrower needs.
KillerSphereList MakeKillerSpheres(int count, std::optional<float> mass,
                                   const std::function<void(engine::GameObject&)>& arm);

// Toward what the screen centre of `viewer` sees when that lies within `reach` of `from`;
// otherwise (or when the hit is at `from` itself) `forward`.
engine::Vector3 AimThroughScreenCentre(const engine::Camera& viewer, const engine::Vector3& from,
                                       const engine::Vector3& forward, float reach);

// Activates the sphere at `index` at `at`, spin cleared, moving at `speed` along `direction`,
// and advances `index` round the ring.
void ThrowNextSphere(KillerSphereList& ring, int& index, const engine::Vector3& at,
                     const engine::Vector3& direction, float speed);

}  // namespace QVX::Basics
