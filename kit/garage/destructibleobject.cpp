/*
 * Turns collisions into dents and damage. Start decides what the object is: a single mesh, a whole
 * car or a group that passes the job to its children. OnCollisionEnter works out one impact
 * strength and feeds it to OnMeshForce, which moves vertices, and to Hit, which adds up damage
 * until the car is wrecked or the part drops off. Update holds an attached part in the pose saved
 * by Start, and Restore uses the same pose to put a fallen part back.
 */
#include "kit/garage/destructibleobject.h"

#include "kit/foundations/basicfunctions.h"
#include "kit/garage/basicfunctions.h"
#include "kit/garage/carcontroller.h"
#include "platform/physics/boxcollider.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/meshfilter.h"

namespace QVX::Garage {

using engine::Mathf::Clamp01;
using engine::Vector3;

void DestructibleObject::Start() {
  engine::GameObject& self = GetGameObject();
  engine::Transform* parent = GetTransform().Parent();
  // Remembered now because Hit clears the parent when the part falls off.
  homeParent_.Reset(parent ? &parent->GetGameObject() : nullptr);
  if (auto* own = self.GetComponent<engine::MeshFilter>()) {
    if (!self.GetComponent<engine::Collider>()) self.AddComponent<engine::BoxCollider>();
    // The main body gets no rigidbody here; other parts need one of their own to fall once
    // detached.
    if (!mainCarBody && !self.GetComponent<engine::Rigidbody>()) self.AddComponent<engine::Rigidbody>();
    basePosition = GetTransform().LocalPosition();
    baseRotation = GetTransform().LocalRotation();
    meshFilterList = {engine::Handle<engine::MeshFilter>(own)};
    carControllerParent.Reset(BasicFunctions::GetParentCarController(&GetTransform()));
  } else if (auto* car = self.GetComponent<CarController>()) {
    std::vector<engine::MeshFilter*> meshes;
    // A car without a child called "Body" ends up with no meshes to dent, but still takes damage.
    if (engine::Transform* body = GetTransform().Find("Body"))
      QVX::Basics::BasicFunctions::GetMeshFilterChildListInATransform(body, meshes);
    meshFilterList.assign(meshes.begin(), meshes.end());
    carControllerParent.Reset(car);
  } else {
    for (engine::Transform* child : std::vector<engine::Transform*>(GetTransform().Children())) {
      if (!child->GetGameObject().GetComponent<engine::MeshFilter>()) continue;
      auto* copy = child->GetGameObject().AddComponent<DestructibleObject>();
      // Only these two settings are handed on; the children keep the class defaults for the rest.
      copy->autodetachablePart = autodetachablePart;
      copy->fragilityMultiplier = fragilityMultiplier;
    }
    engine::Destroy(this);
    return;
  }
  // Squared once so that OnMeshForce can compare distances without a square root: 0.5 becomes
  // 0.25.
  sqrDemRange = demolutionRange * demolutionRange;
}

bool DestructibleObject::IsMainBody() const {
  return mainCarBody || GetGameObject().GetComponent<CarController>() != nullptr;
}

void DestructibleObject::Update() {
  // Pinning ends when the part is destroyed, or it could never fall. A main body is never pinned,
  // as that would hold the car in place.
  if (destroyed || IsMainBody()) return;
  GetTransform().SetLocalPosition(basePosition);
  GetTransform().SetLocalRotation(baseRotation);
}

void DestructibleObject::OnCollisionEnter(const engine::Collision& collision) {
  engine::Collider* other = collision.collider.Get();
  if (!other || collision.contacts.empty()) return;
  // The car's own colliders (its wheels, its other parts) never damage it.
  CarController* mine = carControllerParent.Get();
  if (mine && BasicFunctions::GetParentCarController(&other->GetTransform()) == mine) return;
  if (other->GetTransform().IsChildOf(GetTransform())) return;

  Vector3 v = collision.relativeVelocity;
  // Vertical speed is scaled down, to a tenth by default, so landings count far less than crashes.
  v.y *= YforceDamp;
  const engine::ContactPoint& contact = collision.contacts.front();
  const Vector3 p = GetTransform().Position() - contact.point;
  // Speed times the cosine between the contact normal and the line to the object's centre: a
  // square hit counts in full, a grazing one hardly at all. With the default maximum of 50, s = 25
  // gives strength 0.5. A negative s clamps to 0 and makes no dent.
  const float s = engine::Vec3::Magnitude(v) * engine::Vec3::Dot(contact.normal, engine::Vec3::Normalize(p));
  const float strength = maxCollisionStrength > 0.0f ? s / maxCollisionStrength : (s > 0.0f ? 1.0f : 0.0f);
  OnMeshForce(contact.point, Clamp01(strength));
  Hit(fragilityMultiplier, s, "Collision with " + other->GetGameObject().Name() + " on " + GetGameObject().Name());
}

void DestructibleObject::Hit(float multiplier, float hitPower, const std::string& /*zone*/) {
  const float damage = multiplier * hitPower;
  // Small hits are dropped, not saved up: at the default threshold, any number of hits worth 8
  // leave the level unchanged, while four worth 25 reach 100. The negated test also rejects NaN.
  if (!(damage >= minimunDamageIncrementToBeConsidered)) return;
  // Read before the flag is set, so that only the hit that first reaches full damage detaches the
  // part.
  const bool wasDestroyed = destroyed;
  damageLevel += damage;
  if (damageLevel < kMaxDamage) return;
  damageLevel = kMaxDamage;
  destroyed = true;
  if (IsMainBody()) {
    if (CarController* car = carControllerParent.Get()) car->DestroyCar();
  } else if (autodetachablePart && !wasDestroyed) {
    // Off once: a later hit on the loose part leaves it where it lies.
    GetTransform().SetParent(nullptr);
    if (auto* body = GetGameObject().GetComponent<engine::Rigidbody>())
      body->SetVelocity(body->Velocity() + engine::Vec3::Up() * 10.0f);
  }
}

void DestructibleObject::OnMeshForce(const Vector3& origin, float force) {
  const float f = Clamp01(force);
  if (sqrDemRange <= 0.0f) return;
  const engine::Transform& self = GetTransform();
  const Vector3 scale = self.LocalScale();
  const engine::Quaternion toLocal = engine::Quat::Inverse(self.Rotation());
  for (const auto& handle : meshFilterList) {
    engine::MeshFilter* filter = handle.Get();
    engine::Mesh* mesh = filter ? filter->GetMesh() : nullptr;
    if (!mesh) continue;
    const engine::Transform& at = filter->GetTransform();
    std::vector<Vector3> vertices = mesh->Vertices();
    for (Vector3& vertex : vertices) {
      const Vector3 w = at.Position() + at.Rotation() * engine::Vec3::Scale(vertex, scale);
      const Vector3 d = w - origin;
      const float sqr = engine::Vec3::SqrMagnitude(d);
      if (!(sqr < sqrDemRange)) continue;
      const float falloff = Clamp01(sqr / sqrDemRange);
      // Levelled so that this share of the push neither lifts nor lowers the vertex.
      // impactDirManipulator 0 pushes straight away from the impact, 1 towards the centre.
      Vector3 c = self.Position() - w;
      c.y = 0.0f;
      // A vertex right at the impact has no direction away from it: it is pushed
      // towards the centre instead.
      Vector3 direction = engine::Vec3::Normalize(engine::Vec3::Slerp(d, c, impactDirManipulator));
      if (sqr == 0.0f) direction = engine::Vec3::Normalize(c);
      // The push fades with the squared distance. At range 0.5, a vertex 0.25 away has falloff
      // 0.0625 / 0.25 = 0.25, so with force 0.5 and maxMoveDelta 1 it moves 0.375.
      vertex += toLocal * direction * (maxMoveDelta * f * (1.0f - falloff));
    }
    mesh->SetVertices(std::move(vertices));
    mesh->RecalculateBounds();
  }
}

void DestructibleObject::Restore() {
  damageLevel = 0.0f;
  destroyed = false;
  // The main body is never detached, so resetting its figures is enough.
  if (IsMainBody()) return;
  engine::GameObject* home = homeParent_.Get();
  // A part with no remembered parent goes back under the car itself.
  if (!home) {
    if (CarController* car = carControllerParent.Get()) home = &car->GetGameObject();
  }
  if (home && carControllerParent && GetTransform().Parent() != &home->GetTransform()) {
    GetTransform().SetParent(&home->GetTransform(), false);
    GetTransform().SetLocalPosition(basePosition);
    GetTransform().SetLocalRotation(baseRotation);
  }
}

}  // namespace QVX::Garage
