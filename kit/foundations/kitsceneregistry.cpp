/*
 * Keeps the kit's scenes in one process-wide table and copies them into an engine on request.
 * Scenes must be registered before InstallInto or Boot is called, since both read the table as it
 * stands at that moment. Boot requests the load only after the install has succeeded.
 */
#include "kit/foundations/kitsceneregistry.h"

#include "platform/core/log.h"

namespace QVX::Basics {

namespace {
std::map<int, KitSceneRegistry::Entry>& Table() {
  // Built on first use, so a registration made during static initialisation still finds a
  // constructed table.
  static std::map<int, KitSceneRegistry::Entry> table;
  return table;
}
}  // namespace

void KitSceneRegistry::Register(int buildIndex, std::string name, engine::SceneBuilder builder) {
  if (buildIndex < 0) {
    engine::Debug::LogError("KitSceneRegistry: build index " + std::to_string(buildIndex) + " refused for " + name);
    return;
  }
  // Registering an index again replaces its earlier entry.
  Table()[buildIndex] = Entry{std::move(name), std::move(builder)};
}

const std::map<int, KitSceneRegistry::Entry>& KitSceneRegistry::Scenes() { return Table(); }

void KitSceneRegistry::Clear() { Table().clear(); }

bool KitSceneRegistry::InstallInto(engine::Engine& engine) {
  // All indexes are checked before any scene is registered, so a clash leaves the engine's list
  // unchanged. Scenes count as the same when their names match.
  for (const auto& [index, entry] : Table()) {
    auto taken = engine.SceneRegistry().find(index);
    if (taken != engine.SceneRegistry().end() && taken->second.name != entry.name) {
      engine::Debug::LogError("KitSceneRegistry: build index " + std::to_string(index) +
                              " is already taken in this engine; the kit scenes were not installed");
      return false;
    }
  }
  for (const auto& [index, entry] : Table())
    if (!engine.SceneRegistry().count(index)) engine.RegisterScene(index, entry.name, entry.builder);
  return true;
}

bool KitSceneRegistry::Boot(int buildIndex) {
  engine::Engine& engine = engine::Engine::Current();
  if (!Table().count(buildIndex)) {
    engine::Debug::LogError("KitSceneRegistry: no kit scene at build index " + std::to_string(buildIndex));
    return false;
  }
  if (!InstallInto(engine)) return false;
  engine.RequestLoad(buildIndex, false);
  return true;
}

}  // namespace QVX::Basics
