#pragma once
// Helpers shared by the combat game: the scene switch, cached number texts, pools of
// objects made from templates by name, squared distances and a few log aids. Its tables
// live for the whole run and survive scene switches.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/core.h"

class ExtensionsPirnQX {
 public:
  ExtensionsPirnQX() = delete;

  // Replaces the whole scene by `sceneName` (single mode) and returns the load.
  static std::shared_ptr<engine::AsyncOperation> LoadSceneZvr(const std::string& sceneName);
  // Raised by every scene switch; the connection manager hangs its start-page flag here.
  static inline std::function<void()> OnSceneSwitch;

  // Cached decimal text for 0..49 ("00".."09" when ZeroBased); other values the plain way.
  static std::string ToStringZvrFast(int value, bool ZeroBased = false);

  // Builds the pool `name` once from the template of that name.
  static void createPoolsFor(const std::string& name, int howMany);
  // A pooled object at `position`, switched on; null when the pool has no object at all.
  static engine::GameObject* getPoolItemFor(const std::string& name, const engine::Vector3& position);

  // Squared distance over x and z only.
  static float DistanceZvrSuperFast(const engine::Vector3& a, const engine::Vector3& b);
  // Squared distance in three dimensions.
  static float DistanceZvrFast(const engine::Vector3& a, const engine::Vector3& b);
  static void SetLayer(engine::GameObject* object, int layer, bool includeChildren);
  // Every tenth frame turns `transform` to face away from `target`.
  static void lookFastZvr(engine::Transform* transform, engine::Transform* target);

  static void logMyPos(engine::GameObject* object, engine::GameObject* context);
  static void logMyPos(engine::Transform* transform, engine::GameObject* context);
  static std::string getMyPosString(const engine::Transform& transform);
  static std::string logMyPos(const engine::Vector3& position);
  static void setTest(engine::GameObject* object, float a = 0.0f, float b = 0.0f);
  static void GenreateQuoteString();

  static inline std::string lastLoadedScene;
  static inline std::map<std::string, std::vector<engine::Handle<engine::GameObject>>> AllkeyArrays;
  static inline std::map<std::string, int> AllkeyBackupCount;

  static const std::array<std::string, 150>& _cache();
  static const std::array<std::string, 10>& _cache2();

 private:
  static engine::GameObject* NewPoolObject(const std::string& name);
};
