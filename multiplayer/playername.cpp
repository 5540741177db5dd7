/*
 * Wraps the engine's text cleaning with this game's length cap and master mark.
 */
#include "multiplayer/playername.h"

#include "platform/core/cleantext.h"

namespace playername {

size_t Length(std::string_view text) { return engine::VisibleLength(Clean(text)); }

std::string Clean(std::string_view typed) { return engine::CleanKeepingJoins(typed, kMaxLength); }

std::string AsShown(std::string_view nickName) {
  // The mark is cut off before cleaning, so the cap cannot swallow it behind a 16-character name.
  if (nickName.ends_with(kMasterMark)) return Clean(nickName.substr(0, nickName.size() - kMasterMark.size())) + std::string(kMasterMark);
  return Clean(nickName);
}

}  // namespace playername
