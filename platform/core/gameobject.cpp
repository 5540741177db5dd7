/*
 * Gives objects their layer, on/off switch, component attachment, message delivery and global
 * searches. State changes are stored on the object first and then announced, to the transform's
 * watchers for a layer and to the current engine for the active flag or a new component. The three
 * message calls share CallOnSelf and differ only in which objects they visit, adding up receivers
 * so that a missing one is reported once for the whole walk. Searches go through the engine's
 * object list in its order and skip dead, dying or inactive objects.
 */
#include "platform/core/gameobject.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace engine {

GameObject::GameObject(std::string name, uint64_t seq) : name_(std::move(name)), seq_(seq), transform_(*this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return Engine::Current().CreateObject(std::move(name), parent);
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Debug::LogError("A game object can only be in one layer. The layer needs to be in the range [0...31]");
    return;
  }
  if (layer_ == layer) return;
  layer_ = layer;
  transform_.TouchWatchers();  // the physics service re-files the object's colliders
}

void GameObject::SetLayerRecursively(int layer) {
  // An object already on this layer returns early from SetLayer, yet its children are still
  // visited. A layer out of range is logged once per object in the subtree.
  SetLayer(layer);
  for (Transform* c : transform_.Children()) c->GetGameObject().SetLayerRecursively(layer);
}

namespace {
uint64_t switchOffs = 0;
}  // namespace

uint64_t GameObject::SwitchOffCount() { return switchOffs; }

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // Counted before the engine is told, so code run by that call already sees the new count.
  if (!active) ++switchOffs;
  Engine::Current().OnActiveChanged(*this);
}

Component* GameObject::Attach(std::unique_ptr<Component> c, const MethodTable& methods, uint32_t hooks,
                              uint32_t type) {
  Component* raw = c.get();
  raw->type_ = type;
  raw->object_ = this;
  raw->methods_ = &methods;
  raw->hooks_ = hooks;
  // The object's number sits above a 20-bit component counter, so components sort by object, then
  // by attachment: object 3's second component gets 3 * 1048576 + 1 = 3145729.
  raw->order_ = (seq_ << 20) | (nextComponent_++ & 0xFFFFF);
  components_.push_back(std::move(c));
  // A remembered null for this type would hide the new component, so the lookups go before the
  // engine hears of it.
  ForgetLookups();
  Engine::Current().OnComponentAdded(*this, *raw);
  return raw;
}

int GameObject::CallOnSelf(std::string_view method, const Value& arg) {
  int receivers = 0;
  // Indexed with the size reread each turn, because a called method may attach components and
  // reallocate the list; those newcomers get the message too.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (c.IsDestroying() || !c.IsAlive()) continue;
    if (const auto* call = c.Methods().FindCall(method)) {
      ++receivers;
      (*call)(c, arg);
    } else if (const auto* start = c.Methods().FindRoutine(method)) {
      ++receivers;
      c.StartCoroutine((*start)(c, arg));
    }
  }
  return receivers;
}

namespace {
void NoReceiver(std::string_view method, const GameObject& o) {
  Debug::LogError("SendMessage " + std::string(method) + " has no receiver! (object '" + o.Name() + "')");
}
}  // namespace

void GameObject::SendMessage(std::string_view method, const Value& arg, SendMessageOptions options) {
  if (CallOnSelf(method, arg) == 0 && options == SendMessageOptions::RequireReceiver) NoReceiver(method, *this);
}

void GameObject::SendMessageUpwards(std::string_view method, const Value& arg, SendMessageOptions options) {
  int receivers = 0;
  for (Transform* t = &transform_; t; t = t->Parent()) receivers += t->GetGameObject().CallOnSelf(method, arg);
  if (receivers == 0 && options == SendMessageOptions::RequireReceiver) NoReceiver(method, *this);
}

void GameObject::BroadcastInto(std::string_view method, const Value& arg, int& receivers) {
  receivers += CallOnSelf(method, arg);
  // The starting object is called even when inactive, but an inactive child is skipped with its
  // whole subtree.
  for (size_t i = 0; i < transform_.children_.size(); ++i) {
    GameObject& child = transform_.children_[i]->GetGameObject();
    if (child.ActiveInHierarchy()) child.BroadcastInto(method, arg, receivers);
  }
}

void GameObject::BroadcastMessage(std::string_view method, const Value& arg, SendMessageOptions options) {
  int receivers = 0;
  BroadcastInto(method, arg, receivers);
  if (receivers == 0 && options == SendMessageOptions::RequireReceiver) NoReceiver(method, *this);
}

namespace {
bool Usable(const GameObject& o) { return o.IsAlive() && !o.IsDestroying() && o.ActiveInHierarchy(); }
}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
  Engine& e = Engine::Current();
  if (nameOrPath.find('/') != std::string_view::npos) {
    std::string_view path = nameOrPath;
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    // With no slash left, npos + 1 would wrap to 0 and repeat the root name as the rest. "/A/B/C"
    // gives root "A" and rest "B/C".
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (const auto& o : e.Objects()) {
      if (!Usable(*o) || o->GetTransform().Parent() || o->Name() != rootName) continue;
      if (rest.empty()) return o.get();
      Transform* t = o->GetTransform().Find(rest);
      // A miss here moves on to the next root of the same name.
      if (t && Usable(t->GetGameObject())) return &t->GetGameObject();
    }
    return nullptr;
  }
  for (const auto& o : e.Objects())
    if (Usable(*o) && o->Name() == nameOrPath) return o.get();
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  for (const auto& o : Engine::Current().Objects())
    if (Usable(*o) && o->Tag() == tag) return o.get();
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (const auto& o : Engine::Current().Objects())
    if (Usable(*o) && o->Tag() == tag) out.push_back(o.get());
  return out;
}

}  // namespace engine
