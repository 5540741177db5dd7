/*
 * One table for the whole process maps sprite names to sizes; registering a name again replaces
 * its size.
 */
#include "platform/ui/spritesizes.h"

#include <map>

namespace engine {

namespace {
// The transparent std::less<> lets TryGet search by string_view without building a string.
std::map<std::string, Vector2, std::less<>>& Table() {
  static std::map<std::string, Vector2, std::less<>> table;
  return table;
}
}  // namespace

void SpriteSizes::Register(std::string sprite, const Vector2& size) { Table()[std::move(sprite)] = size; }

bool SpriteSizes::TryGet(std::string_view sprite, Vector2& size) {
  auto it = Table().find(sprite);
  if (it == Table().end()) return false;
  size = it->second;
  return true;
}

void SpriteSizes::Clear() { Table().clear(); }

}  // namespace engine
