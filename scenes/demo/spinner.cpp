/*
 * Turns and moves its object along world axes, so turning does not bend its path; both rates are
 * scaled by frame time, so 90 degrees per second turns 1.8 degrees in a 0.02 second frame.
 */
#include "scenes/demo/spinner.h"

#include <fmt/format.h>

namespace scenes {

using namespace engine;

void Spinner::Start() { InvokeRepeating("Report", 1.0f, 1.0f); }

void Spinner::Update() {
  GetTransform().Rotate(Vec3::Up(), degreesPerSecond * Time::DeltaTime(), Space::World);
  GetTransform().Translate(velocity * Time::DeltaTime(), Space::World);
}

void Spinner::Report() {
  Vector3 p = GetTransform().Position();
  Debug::Log(fmt::format("{} at ({:.2f}, {:.2f}, {:.2f}), heading {:.0f}", Name(), p.x, p.y, p.z,
                         GetTransform().EulerAngles().y));
}

}  // namespace scenes
