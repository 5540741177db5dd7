#pragma once
// The kit's own build list. A kit build is an engine that holds the kit's scenes at
// the kit's indexes (its index 0 is the kit's own); the game's list is never written.
#include <map>
#include <string>

#include "platform/core/engine.h"

namespace QVX::Basics {

class KitSceneRegistry {
 public:
  struct Entry {
    std::string name;
    engine::SceneBuilder builder;
  };

  static void Register(int buildIndex, std::string name, engine::SceneBuilder builder);
  static const std::map<int, Entry>& Scenes();
  static void Clear();

  // Puts every kit scene into the engine at its kit index. Refused as a whole, with an
  // error line, when the engine already holds another scene at one of those indexes;
  // a kit scene already installed there is kept.
  static bool InstallInto(engine::Engine& engine);
  // Installs into the current engine and asks for the scene at `buildIndex`.
  static bool Boot(int buildIndex = 0);
};

}  // namespace QVX::Basics
