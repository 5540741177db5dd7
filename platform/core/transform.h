#pragma once
// Position, rotation and scale of an object relative to its parent. The world matrix and
// rotation are kept until this transform or one above it changes.
#include <atomic>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/mathf.h"

namespace engine {

class GameObject;

enum class Space { World, Self };

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& GetGameObject() const { return *owner_; }
  const std::string& Name() const;

  Vector3 Position() const;
  void SetPosition(const Vector3& p);
  Vector3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    Moved();
  }
  Quaternion Rotation() const;
  void SetRotation(const Quaternion& q);
  Quaternion LocalRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& q) {
    localRotation_ = glm::normalize(q);
    Moved();
  }
  Vector3 EulerAngles() const { return Quat::ToEuler(Rotation()); }
  void SetEulerAngles(const Vector3& e) { SetRotation(Quat::Euler(e)); }
  Vector3 LocalEulerAngles() const { return Quat::ToEuler(localRotation_); }
  void SetLocalEulerAngles(const Vector3& e) {
    localRotation_ = Quat::Euler(e);
    Moved();
  }
  Vector3 LocalScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s) {
    localScale_ = s;
    Moved();
  }
  Vector3 LossyScale() const;
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
  }

  Vector3 Forward() const { return Rotation() * Vec3::Forward(); }
  Vector3 Right() const { return Rotation() * Vec3::Right(); }
  Vector3 Up() const { return Rotation() * Vec3::Up(); }
  void SetForward(const Vector3& f) { SetRotation(Quat::LookRotation(f)); }
  void SetUp(const Vector3& u) { SetRotation(Quat::FromToRotation(Vec3::Up(), u)); }

  Transform* Parent() const { return parent_; }
  // Keeps the world pose unless told otherwise; a parent inside this subtree is refused.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform& Root();
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;  // null (and an error line) when out of range
  const std::vector<Transform*>& Children() const { return children_; }
  // A direct child by name, or a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  // Depth-first search of every descendant.
  Transform* FindDeep(std::string_view name) const;
  bool IsChildOf(const Transform& ancestor) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  void DetachChildren();

  void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vec3::Up());
  void LookAt(const Transform& target, const Vector3& worldUp = Vec3::Up()) { LookAt(target.Position(), worldUp); }
  void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
  void Rotate(const Vector3& axis, float degrees, Space relativeTo = Space::Self);
  void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
  void Translate(const Vector3& delta, Space relativeTo = Space::Self);
  void Translate(const Vector3& delta, const Transform& relativeTo);

  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const { return Rotation() * d; }
  Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(Rotation()) * d; }
  Vector3 TransformVector(const Vector3& v) const;
  Vector3 InverseTransformVector(const Vector3& v) const;
  Matrix4x4 LocalToWorldMatrix() const;
  Matrix4x4 WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

  // The latest write to this transform or to one above it, counted across the process.
  // A write counts even when it sets the same value: code that keeps placing an object
  // keeps it in play (the physics service lets untouched kinematic bodies rest).
  uint64_t LastWrite() const;

  // Hears of writes to this transform or to any above it, and of its object's layer
  // changes: a service that would otherwise poll every object keeps a list of the ones
  // it heard from. Told at most once a round; one that starts watching is told nothing
  // of earlier writes.
  class Watcher {
   public:
    virtual void TransformTouched() = 0;

   protected:
    ~Watcher() = default;
  };
  void AddWatcher(Watcher& w) { watchers_.push_back(&w); }
  void RemoveWatcher(Watcher& w);
  void TouchWatchers() const {
    for (Watcher* w : watchers_) w->TransformTouched();
  }
  // Starts a new round: the next write to any transform tells its watchers again.
  static void NewWatchRound() { watchRound_.fetch_add(1, std::memory_order_relaxed); }
  // A watcher told in the current round hears nothing more of it.
  static uint64_t WatchRound() { return watchRound_.load(std::memory_order_relaxed); }

 private:
  friend class GameObject;
  friend class Engine;
  void Unlink();
  // Forgets the world matrix of this transform and everything below it, and tells their
  // watchers. A stale one told this round has only such ones below it, so the walk
  // stops there.
  void Moved() {
    written_ = writeClock_.fetch_add(1, std::memory_order_relaxed) + 1;
    if (!worldStale_ || !rotationStale_ || told_ != watchRound_.load(std::memory_order_relaxed)) MarkSubtree();
  }
  void MarkSubtree();

  GameObject* owner_;
  Vector3 localPosition_{0.0f};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1.0f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable Matrix4x4 world_{1.0f};
  mutable Quaternion worldRotation_{1, 0, 0, 0};
  mutable bool worldStale_ = true;
  mutable bool rotationStale_ = true;
  uint64_t written_ = 0;
  uint64_t told_ = 0;  // the round its watchers were last told in
  std::vector<Watcher*> watchers_;
  inline static std::atomic<uint64_t> writeClock_{0};
  inline static std::atomic<uint64_t> watchRound_{1};
};

}  // namespace engine
