/*
 * Scene switching and pooling are the parts with state. LoadSceneZvr remembers the last scene name
 * so that the next call can unload that scene. The pools use two maps under the same name:
 * AllkeyArrays holds the slots, AllkeyBackupCount the slot to reuse next once no object is free.
 * getPoolItemFor builds a missing pool through createPoolsFor, so callers need not prepare one.
 * The rest are small helpers for texts, distances, layers and logs.
 */
#include "combat/extensionspirnqx.h"

#include <fmt/format.h>

#include "combat/commonloading.h"
#include "combat/scenenames.h"

using namespace engine;

namespace {
std::string Num(float v) { return fmt::format("{}", v); }
}  // namespace

// Filled on the first call and shared afterwards, so a lookup returns a reference and builds no
// string.
const std::array<std::string, 150>& ExtensionsPirnQX::_cache() {
  static const std::array<std::string, 150> table = [] {
    std::array<std::string, 150> t;
    for (int i = 0; i < 150; ++i) t[static_cast<size_t>(i)] = std::to_string(i);
    return t;
  }();
  return table;
}

const std::array<std::string, 10>& ExtensionsPirnQX::_cache2() {
  static const std::array<std::string, 10> table = [] {
    std::array<std::string, 10> t;
    for (int i = 0; i < 10; ++i) t[static_cast<size_t>(i)] = "0" + std::to_string(i);
    return t;
  }();
  return table;
}

std::shared_ptr<AsyncOperation> ExtensionsPirnQX::LoadSceneZvr(const std::string& sceneName) {
  // Before the first switch no scene name is stored, so that call skips the unload and only loads.
  if (lastLoadedScene.size() >= 2) {
    if (lastLoadedScene == SceneNames::MAINSCENE) {
      Debug::LogError("Marimbo Environment Dont Destroy");
    } else {
      CommonLoading::showLoading();
      SceneManager::UnloadSceneAsync(lastLoadedScene);
    }
  }
  Debug::LogError("LoadSceneZvr " + sceneName);
  // Listeners run before the load starts, while lastLoadedScene still names the scene being left.
  if (OnSceneSwitch) OnSceneSwitch();
  auto op = SceneManager::LoadSceneAsync(sceneName);
  op->SetAllowSceneActivation(true);
  lastLoadedScene = sceneName;
  return op;
}

std::string ExtensionsPirnQX::ToStringZvrFast(int value, bool ZeroBased) {
  // The range check also guards the table indexes below. 7 gives "7", or "07" when ZeroBased; 12
  // gives "12" either way; -3 and 50 are converted directly.
  if (value < 0 || value > 49) return std::to_string(value);
  if (ZeroBased && value <= 9) return _cache2()[static_cast<size_t>(value)];
  return _cache()[static_cast<size_t>(value)];
}

GameObject* ExtensionsPirnQX::NewPoolObject(const std::string& name) {
  if (!Templates::Exists(name)) {
    Debug::LogError("pool '" + name + "': no template of that name");
    return nullptr;
  }
  return Templates::Instantiate(name);
}

void ExtensionsPirnQX::createPoolsFor(const std::string& name, int howMany) {
  // The first call fixes the pool's size: asking again with a larger howMany adds nothing.
  if (AllkeyArrays.count(name)) return;
  auto& slots = AllkeyArrays[name];
  // A zero or negative count makes an empty pool, for which getPoolItemFor returns null.
  slots.resize(static_cast<size_t>(howMany > 0 ? howMany : 0));
  for (auto& slot : slots) {
    GameObject* o = NewPoolObject(name);
    if (!o) {
      // A missing template leaves the pool empty, so later calls neither retry nor log.
      slots.clear();
      break;
    }
    // Stored switched off, since the search in getPoolItemFor takes an inactive object to be free.
    o->SetActive(false);
    slot.Reset(o);
  }
  AllkeyBackupCount[name] = 0;
}

GameObject* ExtensionsPirnQX::getPoolItemFor(const std::string& name, const Vector3& position) {
  // Tests for the key, not for a filled pool, so a name whose template was missing is not built
  // again on each request.
  if (!AllkeyArrays.count(name)) createPoolsFor(name, 10);
  auto& slots = AllkeyArrays[name];
  for (auto& slot : slots) {
    GameObject* o = slot.Get();
    if (o && !o->ActiveSelf()) {
      o->GetTransform().SetPosition(position);
      o->SetActive(true);
      return o;
    }
  }
  if (slots.empty()) return nullptr;
  // No free object is left, so slots are reused in turn, even one still in use, whose earlier user
  // then sees it move. In a pool of 3 with index 2, slot 2 is taken, index becomes 3 and wraps to
  // 0.
  int& index = AllkeyBackupCount[name];
  if (index < 0 || index >= static_cast<int>(slots.size())) index = 0;
  auto& slot = slots[static_cast<size_t>(index)];
  GameObject* o = slot.Get();
  if (o) {
    o->GetTransform().SetPosition(position);
    o->SetActive(true);
    ++index;
  } else {
    // A scene switch took this one: make it again, in place.
    o = NewPoolObject(name);
    if (!o) return nullptr;
    slot.Reset(o);
    o->GetTransform().SetPosition(position);
    o->SetActive(true);
  }
  if (index >= static_cast<int>(slots.size())) index = 0;
  return o;
}

float ExtensionsPirnQX::DistanceZvrSuperFast(const Vector3& a, const Vector3& b) {
  const float dx = b.x - a.x;
  const float dz = b.z - a.z;
  // No square root is taken, so compare the result with a squared limit: from (0,0,0) to (3,9,4)
  // it is 9 + 16 = 25, and the height of 9 does not count.
  return dx * dx + dz * dz;
}

float ExtensionsPirnQX::DistanceZvrFast(const Vector3& a, const Vector3& b) { return Vec3::SqrMagnitude(b - a); }

void ExtensionsPirnQX::SetLayer(GameObject* object, int layer, bool includeChildren) {
  if (!object) return;
  if (includeChildren) object->SetLayerRecursively(layer);
  else object->SetLayer(layer);
}

void ExtensionsPirnQX::lookFastZvr(Transform* transform, Transform* target) {
  // Skips nine frames out of ten, so the facing can lag behind a moving target by up to that long.
  if (!transform || !target || Time::FrameCount() % 10 != 0) return;
  transform->SetForward(transform->Position() - target->Position());
}

std::string ExtensionsPirnQX::logMyPos(const Vector3& p) {
  return "x=" + Num(p.x) + " y=" + Num(p.y) + " z=" + Num(p.z);
}

std::string ExtensionsPirnQX::getMyPosString(const Transform& transform) { return logMyPos(transform.Position()); }

void ExtensionsPirnQX::logMyPos(GameObject* object, GameObject* context) {
  if (object) logMyPos(&object->GetTransform(), context);
}

void ExtensionsPirnQX::logMyPos(Transform* transform, GameObject* /*context*/) {
  if (transform) Debug::Log(getMyPosString(*transform));
}

void ExtensionsPirnQX::setTest(GameObject* /*object*/, float a, float b) { Debug::Log("a=" + Num(a) + " b=" + Num(b)); }

void ExtensionsPirnQX::GenreateQuoteString() {
  Debug::Log("------- GenreateQuoteString");
  std::string text;
  for (int i = 60; i < 150; ++i) text += "\"" + std::to_string(i) + "\", \n";
  Debug::Log(text);
}
