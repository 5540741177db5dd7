/*
 * Implements static helpers that walk an object hierarchy and read or change what hangs on it.
 * Chores that touch a whole branch collect components through Under, while lookups towards the
 * root go through FirstUpwards, and the two impulse helpers recurse by hand so they can stop at
 * the first body they move. Nothing is remembered here between calls: what must last, such as the
 * last centroid or the debug capsule, lives in a reference the caller passes in.
 */
#include "kit/foundations/basicfunctions.h"

#include <chrono>
#include <ctime>

#include "kit/foundations/basicdefines.h"
#include "kit/foundations/genericmaincharacter.h"
#include "kit/foundations/genericvehiclecontroller.h"
#include "platform/audio/audiosource.h"
#include "platform/physics/boxcollider.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheelcollider.h"
#include "platform/render/meshrenderer.h"
#include "platform/render/meshfilter.h"
#include "platform/render/primitive.h"
#include "platform/services/wallclock.h"
#include "platform/ui/screen.h"

namespace QVX::Basics {

using engine::Collider;
using engine::GameObject;
using engine::Rigidbody;
using engine::Transform;
using engine::Vector3;

namespace {
// The search starts at t itself, so a component on the object wins over one on its parents. A null
// t gives null.
template <class T>
T* FirstUpwards(Transform* t) {
  for (; t; t = t->Parent())
    if (T* c = t->GetGameObject().GetComponent<T>()) return c;
  return nullptr;
}

// Every component of type T under t, inactive objects included.
template <class T>
std::vector<T*> Under(Transform* t) {
  // A null t becomes an empty list, which lets the callers loop without a null check of their own.
  return t ? t->GetGameObject().GetComponentsInChildren<T>(true) : std::vector<T*>{};
}

// A kinematic body counts as no body, so the impulse helpers go on to the children beneath it.
Rigidbody* FreeBody(Transform& t) {
  Rigidbody* body = t.GetGameObject().GetComponent<Rigidbody>();
  return body && !body->IsKinematic() ? body : nullptr;
}

// Every body hit gets the same direction, from o to p: with o (0,0,0), p (0,0,5) and speed 10 the
// velocity becomes (0,0,10), replacing the old one. A body at distance r or more is passed over
// and its children are tried instead.
void ShotImpulse(Transform& t, const Vector3& o, const Vector3& p, float speed, float r) {
  Rigidbody* body = FreeBody(t);
  if (body && engine::Vec3::Distance(body->Position(), p) < r) {
    body->SetVelocity(engine::Vec3::Normalize(p - o) * speed);
    return;  // its limbs keep their own velocities
  }
  for (Transform* child : std::vector<Transform*>(t.Children())) ShotImpulse(*child, o, p, speed, r);
}

// Here the direction runs from o to each body's own position: with o at the origin, a body at
// (3,0,4) and speed 10 gets (6,0,8). p serves only for the distance test, and with radiusCheck off
// neither p nor r matters.
void BlastImpulse(Transform& t, const Vector3& o, const Vector3& p, float speed, float r, bool radiusCheck) {
  Rigidbody* body = FreeBody(t);
  if (body && !(radiusCheck && engine::Vec3::Distance(body->Position(), p) >= r)) {
    body->SetVelocity(engine::Vec3::Normalize(body->Position() - o) * speed);
    return;
  }
  // Reached when this object has no free body or its body failed the radius test, so a limb can
  // still be thrown when its parent was not.
  for (Transform* child : std::vector<Transform*>(t.Children())) BlastImpulse(*child, o, p, speed, r, radiusCheck);
}

int IgnoreRaycastLayer() {
  // A negative result means the name is unknown; the built-in layer number then stands in, so
  // SetLayer is not given a negative index.
  const int named = engine::LayerMask::NameToLayer("Ignore Raycast");
  return named >= 0 ? named : engine::LayerMask::kIgnoreRaycast;
}
}  // namespace

// ---------------------------------------------------------------- scene graph

Transform* BasicFunctions::GetTransformInChildsByName(Transform* t, std::string_view name) {
  // Depth first with t itself tested before its children, so among duplicate names the first one
  // met is returned.
  if (!t) return nullptr;
  if (t->Name() == name) return t;
  for (Transform* child : t->Children())
    if (Transform* found = GetTransformInChildsByName(child, name)) return found;
  return nullptr;
}

GameObject* BasicFunctions::GetGameObjectInChildsByName(Transform* t, std::string_view name) {
  Transform* found = GetTransformInChildsByName(t, name);
  return found ? &found->GetGameObject() : nullptr;
}

// Only root objects qualify: a child with the same name does not stop a new container from being
// made. Objects already being destroyed are skipped, or the caller would fill a container that is
// about to vanish.
GameObject* BasicFunctions::CreateContainerIfNotExists(const std::string& name) {
  for (const auto& o : engine::Engine::Current().Objects())
    if (!o->IsDestroying() && !o->GetTransform().Parent() && o->Name() == name) return o.get();
  return GameObject::Create(name);
}

bool BasicFunctions::GetIsMainCharacter(std::string_view name) {
  return name == "MainCharacter" || name == "CharacterRigidBody";
}

QVX::Generic::GenericMainCharacter* BasicFunctions::GetParentGenericMainCharacter(Transform* t) {
  return FirstUpwards<QVX::Generic::GenericMainCharacter>(t);
}

QVX::Generic::GenericVehicleController* BasicFunctions::GetParentGenericVehicleController(Transform* t) {
  return FirstUpwards<QVX::Generic::GenericVehicleController>(t);
}

// This is the middle of the bounding box, not the average: points at x = 0, 0 and 10 give 5, not
// 3.33. Null entries are skipped, and a list without usable entries gives the zero vector.
Vector3 BasicFunctions::GetCentroid(const std::vector<Transform*>& list) {
  bool any = false;
  Vector3 min{0.0f}, max{0.0f};
  for (Transform* t : list) {
    if (!t) continue;
    const Vector3 p = t->Position();
    // The first point seeds both corners; starting from zero would pull the world origin into the
    // box.
    min = any ? glm::min(min, p) : p;
    max = any ? glm::max(max, p) : p;
    any = true;
  }
  return any ? min + (max - min) * 0.5f : Vector3(0.0f);
}

void BasicFunctions::MovePivotToCentroid(Transform& pivot, const std::vector<Transform*>& points, Vector3& lastCentroid) {
  if (points.empty()) return;
  const Vector3 centroid = GetCentroid(points);
  // An exact comparison: the smallest movement of the centroid triggers the whole detach and
  // attach round.
  if (centroid == lastCentroid) return;
  lastCentroid = centroid;
  // The points must be detached before the pivot moves, or they would be carried along with it.
  // Both SetParent calls pass true to keep world positions. Entries must not be null here,
  // although GetCentroid tolerates them.
  for (Transform* t : points) t->SetParent(nullptr, true);
  pivot.SetPosition(centroid);
  for (Transform* t : points) t->SetParent(&pivot, true);
}

// The inputs are treated as points: the angle is measured from the right axis to the line from a
// to b, and is negative when b lies lower. With a at the origin, b = (0,-1,0) gives a quarter turn
// with a minus sign.
float BasicFunctions::GetAngleBetweenTwoVector(const Vector3& a, const Vector3& b) {
  const float angle = engine::Vec3::Angle(engine::Vec3::Right(), b - a);
  return b.y < a.y ? -angle : angle;
}

// For n from zero up, pads to four digits: 7 gives "0007" and 42 gives "0042". Larger numbers such
// as 12345 keep all their digits.
std::string BasicFunctions::GetStringNormalizedCounterForMiles(int n) {
  const std::string digits = std::to_string(n);
  if (n < 10) return "000" + digits;
  if (n < 100) return "00" + digits;
  if (n < 1000) return "0" + digits;
  return digits;
}

// ---------------------------------------------------------------- layers and physics

void BasicFunctions::SetIgnoreRaycastLayer(GameObject* object) {
  if (object) object->SetLayer(IgnoreRaycastLayer());
}

void BasicFunctions::SetIgnoreRaycastLayerForAllChildBoxCollidersInside(Transform* t) {
  for (engine::BoxCollider* box : Under<engine::BoxCollider>(t)) box->GetGameObject().SetLayer(IgnoreRaycastLayer());
}

// Triggers are left as they are, so detection volumes on the limbs keep working while the solid
// colliders are off.
void BasicFunctions::DeactivateChildsRigidBody(Transform* t) {
  for (Rigidbody* body : Under<Rigidbody>(t)) body->SetIsKinematic(true);
  for (Collider* c : Under<Collider>(t))
    if (!c->IsTrigger()) c->SetEnabled(false);
}

// No earlier state is restored: each body under t becomes free and each solid collider enabled,
// including any that were kinematic or disabled before DeactivateChildsRigidBody ran.
void BasicFunctions::ActivateChildsRigidBody(Transform* t) {
  for (Rigidbody* body : Under<Rigidbody>(t)) body->SetIsKinematic(false);
  for (Collider* c : Under<Collider>(t))
    if (!c->IsTrigger()) c->SetEnabled(true);
}

void BasicFunctions::StopChildsRigidBody(Transform* t) {
  for (Rigidbody* body : Under<Rigidbody>(t)) {
    // The zero angular drag stays on the body after the call; it is not put back.
    body->SetAngularDrag(0.0f);
    body->SetVelocity(Vector3(0.0f));
    body->SetAngularVelocity(Vector3(0.0f));
  }
}

void BasicFunctions::AddExtraVelocityToAllChilds(Transform* t, const Vector3& v) {
  for (Rigidbody* body : Under<Rigidbody>(t))
    if (!body->IsKinematic()) body->SetVelocity(body->Velocity() + v);
}

void BasicFunctions::SetVelocityToAllChildsInRadiusOfPosition(Transform* src, const Vector3& o, const Vector3& p,
                                                              float speed, float r) {
  if (src) ShotImpulse(*src, o, p, speed, r);
}

void BasicFunctions::SetVelocityToAllChildsInRadiusOfPosition(Transform* src, const Vector3& o, const Vector3& p,
                                                              float speed, float r, bool radiusCheck) {
  if (src) BlastImpulse(*src, o, p, speed, r, radiusCheck);
}

// Forwards to the five-argument overload, the shot impulse, so r is a plain distance and no
// transform scale enters the result.
void BasicFunctions::SetVelocityToAllChildsInRadiusOfScale(Transform* src, const Vector3& o, const Vector3& p,
                                                           float speed, float r) {
  SetVelocityToAllChildsInRadiusOfPosition(src, o, p, speed, r);
}

void BasicFunctions::IgnoreCollisions(Collider* a, Collider* b) {
  if (a && b && a->Enabled() && b->Enabled()) engine::Physics::IgnoreCollision(*a, *b, true);
}

// Passing false for state lets the pairs collide again. Only colliders active and enabled at the
// time of the call are paired, so those switched on later need another call.
void BasicFunctions::IgnoreCollisionsWith(Transform* src, Collider* toIgnore, bool state) {
  if (!toIgnore) return;
  for (Collider* c : Under<Collider>(src)) {
    if (!toIgnore->GetGameObject().ActiveInHierarchy() || !toIgnore->Enabled()) return;
    // toIgnore may itself sit under src, so it is kept from being paired with itself.
    if (c != toIgnore && c->GetGameObject().ActiveInHierarchy() && c->Enabled())
      engine::Physics::IgnoreCollision(*c, *toIgnore, state);
  }
}

void BasicFunctions::DestroyAllChildsCollidersThatNotAreTriggers(Transform* t) {
  for (Collider* c : Under<Collider>(t)) {
    if (c->IsTrigger()) continue;
    c->SetEnabled(false);  // out of the world now; the component goes at the end of the frame
    engine::Destroy(c);
  }
}

// ---------------------------------------------------------------- rendering

void BasicFunctions::DisableReceiveShadowsForAllInside(Transform* t) {
  for (engine::Renderer* r : Under<engine::Renderer>(t)) r->SetReceiveShadows(false);
}

void BasicFunctions::DisableCastShadowsForAllInside(Transform* t) {
  for (engine::Renderer* r : Under<engine::Renderer>(t)) r->SetShadowCastingMode(engine::ShadowCastingMode::Off);
}

// Appends to the list without clearing it, so a caller can gather several branches into one list.
void BasicFunctions::GetAllChildRenderers(Transform* t, std::vector<engine::Renderer*>& list) {
  for (engine::Renderer* r : Under<engine::Renderer>(t)) list.push_back(r);
}

engine::Material* BasicFunctions::GetMainMaterial(Transform* t) {
  if (!t) return nullptr;
  // An own renderer answers for the object, with or without a material.
  if (auto* own = t->GetGameObject().GetComponent<engine::MeshRenderer>()) return own->SharedMaterial();
  // Reached only when the object has no mesh renderer of its own; descendants without a material
  // are skipped.
  for (engine::MeshRenderer* r : Under<engine::MeshRenderer>(t))
    if (engine::Material* m = r->SharedMaterial()) return m;
  return nullptr;
}

float BasicFunctions::GetAspectRatio() {
  const int height = engine::Screen::Height();
  // A zero height, which would divide by zero, gives a square ratio of 1.
  return height > 0 ? static_cast<float>(engine::Screen::Width()) / static_cast<float>(height) : 1.0f;
}

void BasicFunctions::GetMeshFilterChildListInATransform(Transform* t, std::vector<engine::MeshFilter*>& list) {
  for (engine::MeshFilter* f : Under<engine::MeshFilter>(t)) list.push_back(f);
}

engine::MeshFilter* BasicFunctions::GetFirstMeshFilterInChilds(Transform* t) {
  std::vector<engine::MeshFilter*> all = Under<engine::MeshFilter>(t);
  return all.empty() ? nullptr : all.front();
}

namespace {
// The candidate nearest to `to`, each strictly nearer than 99999 and every earlier one.
template <class F>
Vector3 Nearest(size_t count, F&& candidate, const Vector3& to) {
  // Stays the answer when there are no candidates or none is near enough, so callers can compare
  // against it to detect a miss.
  Vector3 best = BasicDefines::TOO_FAR_POSITION;
  float bestDistance = 99999.0f;
  for (size_t i = 0; i < count; ++i) {
    const Vector3 p = candidate(i);
    const float d = engine::Vec3::Distance(p, to);
    if (d < bestDistance) {
      bestDistance = d;
      best = p;
    }
  }
  return best;
}

const engine::Mesh* SharedMeshOf(GameObject* o) {
  engine::MeshFilter* f = o ? o->GetComponent<engine::MeshFilter>() : nullptr;
  return f ? f->SharedMesh() : nullptr;
}
}  // namespace

Vector3 BasicFunctions::GetNearVertexPosition(GameObject* a, GameObject* b) {
  const engine::Mesh* mesh = SharedMeshOf(a);
  if (!mesh || !b) return BasicDefines::TOO_FAR_POSITION;
  const Vector3 origin = a->GetTransform().Position();
  const Vector3 scale = a->GetTransform().LocalScale();
  const auto& v = mesh->Vertices();
  // Scale is applied per component before the offset: origin (10,0,0), vertex (1,0,0) and scale 2
  // give (12,0,0).
  return Nearest(v.size(), [&](size_t i) { return origin + v[i] * scale; }, b->GetTransform().Position());
}

Vector3 BasicFunctions::GetNearFacePoint(GameObject* a, GameObject* b) {
  const engine::Mesh* mesh = SharedMeshOf(a);
  if (!mesh || !b) return BasicDefines::TOO_FAR_POSITION;
  const Vector3 origin = a->GetTransform().Position();
  const auto& v = mesh->Vertices();
  const auto& t = mesh->Triangles();
  // An index outside the vertex array reads as the zero vector instead of reading past the end.
  auto corner = [&](size_t k) {
    const int index = t[k];
    return index >= 0 && static_cast<size_t>(index) < v.size() ? v[static_cast<size_t>(index)] : Vector3(0.0f);
  };
  // Integer division drops an incomplete last triangle: 7 indices make 2 triangles. Corners
  // (0,0,0), (3,0,0) and (0,3,0) give the centre (1,1,0), added to the origin.
  return Nearest(
      t.size() / 3,
      [&](size_t i) { return origin + (corner(3 * i) + corner(3 * i + 1) + corner(3 * i + 2)) / 3.0f; },
      b->GetTransform().Position());
}

// ---------------------------------------------------------------- sound

void BasicFunctions::PlaySound(engine::AudioSource* source, const engine::AudioClip* clip, float volume) {
  if (!source) return;
  source->SetVolume(volume);
  source->SetClip(clip);
  // Volume and clip are stored even on an inactive source; only playback is withheld.
  if (source->IsActiveAndEnabled()) source->Play();
}

void BasicFunctions::StopSound(engine::AudioSource* source) {
  if (source) source->Stop();
}

// ---------------------------------------------------------------- scene authoring

void BasicFunctions::CopyTransformsRecurse(Transform* src, Transform* dst) {
  if (!src || !dst) return;
  // World poses are copied parent first, because moving a parent afterwards would shift children
  // already placed.
  dst->SetPositionAndRotation(src->Position(), src->Rotation());
  // The body gets the same pose as the transform, so that physics and scene agree on where the
  // limb is.
  if (Rigidbody* body = dst->GetGameObject().GetComponent<Rigidbody>()) {
    body->SetPosition(src->Position());
    body->SetRotation(src->Rotation());
  }
  // Children are matched by name; one without a twin is skipped together with its whole branch.
  for (Transform* child : src->Children())
    if (Transform* twin = dst->Find(child->Name())) CopyTransformsRecurse(child, twin);
}

void BasicFunctions::DeleteAllChilds(Transform* t) {
  if (!t) return;
  // Loops over a copy, since immediate destruction can change the child list being walked.
  for (Transform* child : std::vector<Transform*>(t->Children())) engine::DestroyImmediate(&child->GetGameObject());
}

// Looks at direct children only, unlike GetTransformInChildsByName, which also tests t and goes
// all the way down.
GameObject* BasicFunctions::FindChildWithName(GameObject* object, std::string_view name) {
  if (!object) return nullptr;
  for (Transform* child : object->GetTransform().Children())
    if (child->Name() == name) return &child->GetGameObject();
  return nullptr;
}

// The sphere finds colliders, but the ranking uses the distance between object positions, so a
// large object touching the sphere can lose to a smaller one. Only go itself is excluded:
// colliders on its child objects are candidates. Null when nothing qualifies.
GameObject* BasicFunctions::GetSnapNearObject(GameObject* go, float radius) {
  if (!go) return nullptr;
  const Vector3 centre = go->GetTransform().Position();
  GameObject* nearest = nullptr;
  float best = 99999.0f;
  for (Collider* c : engine::Physics::OverlapSphere(centre, radius)) {
    GameObject& other = c->GetGameObject();
    if (&other == go) continue;
    const float d = engine::Vec3::Distance(other.GetTransform().Position(), centre);
    if (d < best) {
      best = d;
      nearest = &other;
    }
  }
  return nearest;
}

engine::WheelCollider* BasicFunctions::GetParentWheelCollider(Transform* t) {
  return FirstUpwards<engine::WheelCollider>(t);
}

// Separators all become underscores, giving the pattern dd_mm_yyyy_hh_mm_ss in local time.
std::string BasicFunctions::GetFormatedDateTime() {
  // The device's calendar: in an unpaced run it moves with the frames.
  const std::time_t now = std::chrono::system_clock::to_time_t(engine::WallClock::Now());
  std::tm local{};
  localtime_r(&now, &local);
  char buffer[64];
  const size_t n = std::strftime(buffer, sizeof buffer, "%d/%m/%Y %H:%M:%S", &local);
  std::string text(buffer, n);
  for (char& c : text)
    if (c == ' ' || c == '\\' || c == '/' || c == ':') c = '_';
  return text;
}

// Angles are in radians, with elevation rising from the xz plane towards y. Radius 2 with both
// angles 0 gives (2,0,0); an elevation of a quarter turn gives (0,2,0).
Vector3 BasicFunctions::SphericalToCartesian(float radius, float polar, float elevation) {
  const float a = radius * std::cos(elevation);
  return {a * std::cos(polar), radius * std::sin(elevation), a * std::sin(polar)};
}

void BasicFunctions::RenderVolume(engine::Handle<GameObject>& shape, const Vector3& p1, const Vector3& p2,
                                  float radius, const Vector3& direction, float distance) {
  // The capsule is made once and then reused through the caller's handle, so the same handle must
  // be passed on each call.
  if (!shape) {
    GameObject* made = engine::Primitive::Create(engine::PrimitiveType::Capsule);
    made->SetName("RenderVolume");
    shape.Reset(made);
  }
  // The swept volume: from the middle of the segment to the middle of where it ends.
  const Vector3 start = (p1 + p2) * 0.5f;
  // Direction is normalized, so distance alone sets the length of the sweep.
  const Vector3 sweep = engine::Vec3::Normalize(direction) * distance;
  // Runs from p1 to the swept end of p2; its midpoint is the position set below.
  const Vector3 span = (p2 - p1) + sweep;
  const float length = engine::Vec3::Magnitude(span);
  Transform& t = shape->GetTransform();
  t.SetPosition(start + sweep * 0.5f);
  // A zero span has no direction and would divide by zero, so the capsule stays upright.
  t.SetRotation(length > 0.0f ? engine::Quat::FromToRotation(engine::Vec3::Up(), span / length)
                              : engine::Quat::Identity());
  // Half the length fits a capsule 2 units high at scale 1, and the added radius covers both ends:
  // length 4 and radius 0.5 give (1, 2.5, 1).
  t.SetLocalScale({radius * 2.0f, length * 0.5f + radius, radius * 2.0f});
}

}  // namespace QVX::Basics
