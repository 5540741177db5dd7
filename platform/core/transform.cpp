/*
 * Works out world poses from local ones and edits the object tree. Only the local values are
 * authoritative: world setters convert into the parent's space, and the world matrix and rotation
 * are caches rebuilt when read. Pose setters end in Moved, which marks the caches stale down the
 * tree and tells watchers. Reading a child's cache refreshes the ones above it too, so a stale
 * transform has stale ones below it and Moved can stop there. Even const readers write these
 * caches, without a lock.
 */
#include "platform/core/transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace engine {

const std::string& Transform::Name() const { return owner_->Name(); }

Matrix4x4 Transform::LocalToWorldMatrix() const {
  if (worldStale_) {
    // Applied from right to left: scale, rotation, translation. With scale 2, no rotation and
    // position (5,0,0), the local point (1,0,0) lands at (7,0,0).
    Matrix4x4 local = glm::translate(Matrix4x4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(Matrix4x4(1.0f), localScale_);
    world_ = parent_ ? parent_->LocalToWorldMatrix() * local : local;
    worldStale_ = false;
  }
  return world_;
}

void Transform::MarkSubtree() {
  worldStale_ = true;
  rotationStale_ = true;
  if (const uint64_t round = watchRound_.load(std::memory_order_relaxed); told_ != round) {
    // Set before the watchers run, so one that moves this transform from its call is not told
    // again in the same round.
    told_ = round;
    TouchWatchers();
  }
  for (Transform* child : children_) child->Moved();
}

void Transform::RemoveWatcher(Watcher& w) {
  watchers_.erase(std::remove(watchers_.begin(), watchers_.end(), &w), watchers_.end());
}

// The parents must be asked because Moved stops early. If a parent's write 7 gives the child 8,
// and the parent is written again as 9 with nothing read between, the child stays at 8 and only
// this walk finds 9.
uint64_t Transform::LastWrite() const {
  uint64_t last = written_;
  for (const Transform* t = parent_; t; t = t->parent_) last = std::max(last, t->written_);
  return last;
}

Vector3 Transform::Position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  Moved();
}

Quaternion Transform::Rotation() const {
  if (rotationStale_) {
    worldRotation_ = parent_ ? glm::normalize(parent_->Rotation() * localRotation_) : localRotation_;
    rotationStale_ = false;
  }
  return worldRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
  Quaternion n = glm::normalize(q);
  // World rotation is parent times local, so the parent's inverse goes on the left.
  localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->Rotation()) * n) : n;
  Moved();
}

// Multiplies axis by axis and ignores rotation, so under a rotated child of an unevenly scaled
// parent it only approximates what the matrix does.
Vector3 Transform::LossyScale() const {
  return parent_ ? parent_->LossyScale() * localScale_ : localScale_;
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
  return Vector3(LocalToWorldMatrix() * Vector4(p, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  // Undone from the root downwards, and at each level in reverse order: position, rotation, scale.
  // With position (5,0,0) and scale 2, (7,0,0) becomes (2,0,0), then (1,0,0).
  Vector3 local = parent_ ? parent_->InverseTransformPoint(p) : p;
  Vector3 v = glm::inverse(localRotation_) * (local - localPosition_);
  // A zero scale axis cannot be undone; leave that axis at 0 instead of dividing by it.
  for (int i = 0; i < 3; ++i) v[i] = localScale_[i] != 0.0f ? v[i] / localScale_[i] : 0.0f;
  return v;
}

Vector3 Transform::TransformVector(const Vector3& v) const {
  return Vector3(LocalToWorldMatrix() * Vector4(v, 0.0f));
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const {
  Vector3 local = parent_ ? parent_->InverseTransformVector(v) : v;
  Vector3 r = glm::inverse(localRotation_) * local;
  for (int i = 0; i < 3; ++i) r[i] = localScale_[i] != 0.0f ? r[i] / localScale_[i] : 0.0f;
  return r;
}

void Transform::Unlink() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
  Moved();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // The walk starts at the new parent itself, so making a transform its own parent is refused as
  // well.
  for (Transform* p = parent; p; p = p->parent_) {
    if (p == this) {
      Debug::LogError("Cannot make '" + Name() + "' a child of its own descendant");
      return;
    }
  }
  // Read while the old parent is still linked; after Unlink these would give the local values.
  Vector3 pos = Position();
  Quaternion rot = Rotation();
  Vector3 scale = LossyScale();
  Unlink();
  parent_ = parent;
  Moved();
  if (parent_) {
    parent_->children_.push_back(this);
    if (!owner_->IsKeptAlive()) {
      // A child belongs to its parent's scene.
      owner_->scene_ = parent_->owner_->scene_;
    }
    owner_->keepAlive_ = false;
  }
  if (worldPositionStays) {
    SetPosition(pos);
    SetRotation(rot);
    Vector3 ps = parent_ ? parent_->LossyScale() : Vector3(1.0f);
    // A world scale of 6 under a parent scale of 3 becomes 2. On an axis where the parent is 0 no
    // local value can restore it, so the world scale is stored as it is.
    for (int i = 0; i < 3; ++i) localScale_[i] = ps[i] != 0.0f ? scale[i] / ps[i] : scale[i];
    Moved();
  }
  if (Engine* e = Engine::CurrentOrNull()) e->OnParentChanged(*owner_);
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) {
    Debug::LogError("Transform child out of bounds: " + std::to_string(index) + " of '" + Name() + "'");
    return nullptr;
  }
  return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty parts are skipped: "a//b" equals "a/b", and a leading slash does not go to the root.
    if (part.empty()) continue;
    const Transform* next = nullptr;
    if (part == "..") {
      next = cur->parent_;
    } else {
      for (Transform* c : cur->children_)
        if (c->Name() == part) {
          next = c;
          break;
        }
    }
    if (!next) return nullptr;
    cur = next;
  }
  // A path that ends where it began, such as "" or "a/..", finds nothing.
  return cur == this ? nullptr : const_cast<Transform*>(cur);
}

Transform* Transform::FindDeep(std::string_view name) const {
  for (Transform* c : children_) {
    // A child is tested before its own subtree, but that subtree comes before the next child, so a
    // deep match there wins over a later direct child.
    if (c->Name() == name) return c;
    if (Transform* d = c->FindDeep(name)) return d;
  }
  return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  // A transform counts as a child of itself.
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // The index counts the siblings without this one: in A, B, C, moving A to 1 gives B, A, C, and 2
  // or more puts it last.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

void Transform::DetachChildren() {
  // A copy, because each SetParent erases from children_.
  std::vector<Transform*> kids = children_;
  for (Transform* c : kids) c->SetParent(nullptr, true);
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
  Vector3 dir = worldPosition - Position();
  // Closer than about a millionth of a unit there is no usable direction, so the rotation is kept.
  if (Vec3::SqrMagnitude(dir) < 1e-12f) return;
  SetRotation(Quat::LookRotation(dir, worldUp));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
  Quaternion q = Quat::Euler(eulerDegrees);
  // A turn multiplied on the right is about the object's own axes, on the left about the world's.
  if (relativeTo == Space::Self) SetLocalRotation(localRotation_ * q);
  else SetRotation(q * Rotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
  Quaternion q = Quat::AngleAxis(degrees, axis);
  if (relativeTo == Space::Self) SetLocalRotation(localRotation_ * q);
  else SetRotation(q * Rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
  Quaternion q = Quat::AngleAxis(degrees, axis);
  // The position swings about the point and the object turns by the same amount, so it keeps the
  // same side towards the point.
  SetPosition(point + q * (Position() - point));
  SetRotation(q * Rotation());
}

void Transform::Translate(const Vector3& delta, Space relativeTo) {
  // TransformDirection rotates without scaling, so a delta of length 1 moves one world unit
  // whatever the object's scale.
  if (relativeTo == Space::Self) SetPosition(Position() + TransformDirection(delta));
  else SetPosition(Position() + delta);
}

void Transform::Translate(const Vector3& delta, const Transform& relativeTo) {
  SetPosition(Position() + relativeTo.TransformDirection(delta));
}

}  // namespace engine
