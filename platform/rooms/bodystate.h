#pragma once
// One network object's place and turn as the rooms service relays it: quantised once,
// where the service takes it in, so every client (embedded or over the network) sees
// the same values. Positions go in centimetres (±83 km), turns in 1/65536 of a turn
// (about 0.0055 degrees) per Euler angle.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/mathf.h"

namespace engine {

struct BodyState {
  int32_t viewId = 0;
  int32_t sender = 0;
  int32_t position[3] = {0, 0, 0};  // centimetres
  uint16_t angles[3] = {0, 0, 0};   // 1/65536 of a turn

  static BodyState From(int32_t viewId, int32_t sender, const Vector3& position, const Vector3& angles);
  Vector3 Position() const;
  Vector3 Angles() const;  // degrees in [0, 360)
  bool operator==(const BodyState&) const = default;
};

// The largest position a state holds; farther ones are clamped to it.
inline constexpr float kMaxStateMetres = 83886.0f;

namespace wire {

// A list of states, sorted by view id, as bytes: a count, then per state the view id
// as the gap from the one before, the sender, three 3-byte positions and three 2-byte
// turns. Reading checks every byte; false leaves `pos` anywhere.
void WriteStates(std::vector<uint8_t>& out, std::span<const BodyState> states);
inline void WriteStates(std::vector<uint8_t>& out, const std::vector<BodyState>& states) {
  WriteStates(out, std::span<const BodyState>(states));
}
bool ReadStates(std::span<const uint8_t> in, size_t& pos, std::vector<BodyState>& states);
// The bytes one state takes after a state of view `previousView` (0 for the first).
size_t StateBytes(const BodyState& s, int32_t previousView);
// The bytes one state takes at most, and the most states one list may hold.
inline constexpr size_t kMaxStateBytes = 5 + 5 + 9 + 6;
inline constexpr size_t kMaxStatesPerList = 1024;

}  // namespace wire
}  // namespace engine
