/*
 * Turns places and Euler angles into small integers and packs lists of them into bytes and back.
 * From quantises, and Position and Angles undo that up to rounding; the wire functions carry the
 * integers unchanged. View ids travel as gaps, so writer and reader both start from 0 and walk the
 * list in the same order. StateBytes must stay in step with what WriteStates emits.
 */
#include "platform/rooms/bodystate.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kPerMetre = 100.0f;
constexpr float kPerDegree = 65536.0f / 360.0f;
constexpr int32_t kMaxUnits = (1 << 23) - 1;  // a signed 3-byte value

// Clamps before scaling, so the cast to an integer cannot overflow; 1.234 m becomes 123.
int32_t Centimetres(float metres) {
  // Non-finite values never get here: the service takes only finite places.
  const float cm = std::round(std::clamp(metres, -kMaxStateMetres, kMaxStateMetres) * kPerMetre);
  // The clamp in metres already gives at most 8388600, just inside 8388607; this one keeps the
  // 3-byte range if that limit is raised.
  return std::clamp(static_cast<int32_t>(cm), -kMaxUnits, kMaxUnits);
}

uint16_t Turn(float degrees) {
  // fmod keeps the sign, so -90 stays negative here, becomes 270 below and ends as 49152.
  float d = std::fmod(degrees, 360.0f);
  if (d < 0.0f) d += 360.0f;
  // The mask wraps a value that rounds up to 65536 back to 0, as 359.999 degrees does.
  return static_cast<uint16_t>(static_cast<uint32_t>(std::lround(d * kPerDegree)) & 0xFFFFu);
}

// Seven bits a byte, lowest first, with the high bit set while more follow: 300 goes out as 0xAC
// 0x02.
void Varint(std::vector<uint8_t>& out, uint32_t v) {
  while (v >= 0x80) {
    out.push_back(static_cast<uint8_t>(v | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<uint8_t>(v));
}

bool ReadVarint(std::span<const uint8_t> in, size_t& pos, uint32_t& v) {
  v = 0;
  for (int shift = 0; shift < 35; shift += 7) {
    if (pos >= in.size()) return false;
    const uint8_t b = in[pos++];
    // The fifth byte can only supply bits 28 to 31, so its upper half, continuation bit included,
    // must be clear.
    if (shift == 28 && (b & 0xF0) != 0) return false;  // past 32 bits
    v |= static_cast<uint32_t>(b & 0x7F) << shift;
    if ((b & 0x80) == 0) return true;
  }
  return false;
}

// Maps small numbers of either sign to small unsigned ones, which keeps varints short: 0, -1, 1,
// -2 become 0, 1, 2, 3.
uint32_t ZigZag(int32_t v) { return (static_cast<uint32_t>(v) << 1) ^ static_cast<uint32_t>(v >> 31); }
int32_t UnZigZag(uint32_t v) { return static_cast<int32_t>(v >> 1) ^ -static_cast<int32_t>(v & 1); }

}  // namespace

BodyState BodyState::From(int32_t viewId, int32_t sender, const Vector3& position, const Vector3& angles) {
  BodyState s;
  s.viewId = viewId;
  s.sender = sender;
  s.position[0] = Centimetres(position.x);
  s.position[1] = Centimetres(position.y);
  s.position[2] = Centimetres(position.z);
  s.angles[0] = Turn(angles.x);
  s.angles[1] = Turn(angles.y);
  s.angles[2] = Turn(angles.z);
  return s;
}

Vector3 BodyState::Position() const {
  return {position[0] / kPerMetre, position[1] / kPerMetre, position[2] / kPerMetre};
}

Vector3 BodyState::Angles() const { return {angles[0] / kPerDegree, angles[1] / kPerDegree, angles[2] / kPerDegree}; }

namespace wire {

size_t StateBytes(const BodyState& s, int32_t previousView) {
  auto varintBytes = [](uint32_t v) {
    size_t n = 1;
    while (v >= 0x80) v >>= 7, ++n;
    return n;
  };
  // Subtracted as unsigned, so ids far apart wrap round instead of overflowing; the reader's
  // unsigned addition undoes it.
  const int32_t gap = static_cast<int32_t>(static_cast<uint32_t>(s.viewId) - static_cast<uint32_t>(previousView));
  // The fixed 15 bytes are 9 for position and 6 for angles; a gap of 1 and sender 1 make 17 in
  // all.
  return varintBytes(ZigZag(gap)) + varintBytes(ZigZag(s.sender)) + 15;
}

void WriteStates(std::vector<uint8_t>& out, std::span<const BodyState> states) {
  // States past the limit of 1024 are left out, and the count written matches.
  const size_t n = std::min(states.size(), kMaxStatesPerList);
  out.push_back(static_cast<uint8_t>(n));
  out.push_back(static_cast<uint8_t>(n >> 8));
  int32_t last = 0;
  for (size_t i = 0; i < n; ++i) {
    const BodyState& s = states[i];
    Varint(out, ZigZag(static_cast<int32_t>(static_cast<uint32_t>(s.viewId) - static_cast<uint32_t>(last))));
    last = s.viewId;
    Varint(out, ZigZag(s.sender));
    for (int32_t p : s.position)
      for (int b = 0; b < 3; ++b) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(p) >> (8 * b)));
    for (uint16_t a : s.angles) out.push_back(static_cast<uint8_t>(a)), out.push_back(static_cast<uint8_t>(a >> 8));
  }
}

bool ReadStates(std::span<const uint8_t> in, size_t& pos, std::vector<BodyState>& states) {
  // Needs pos to be no greater than in.size(), because the subtraction is unsigned.
  if (in.size() - pos < 2) return false;
  const size_t n = in[pos] | static_cast<size_t>(in[pos + 1]) << 8;
  pos += 2;
  if (n > kMaxStatesPerList) return false;
  int32_t last = 0;
  for (size_t i = 0; i < n; ++i) {
    // Appends to the caller's list; after a failure the states read so far stay there, the last
    // perhaps half filled.
    BodyState& s = states.emplace_back();
    uint32_t gap = 0, sender = 0;
    if (!ReadVarint(in, pos, gap) || !ReadVarint(in, pos, sender)) return false;
    s.viewId = static_cast<int32_t>(static_cast<uint32_t>(last) + static_cast<uint32_t>(UnZigZag(gap)));
    last = s.viewId;
    s.sender = UnZigZag(sender);
    if (in.size() - pos < 15) return false;
    for (int32_t& p : s.position) {
      uint32_t u = in[pos] | static_cast<uint32_t>(in[pos + 1]) << 8 | static_cast<uint32_t>(in[pos + 2]) << 16;
      pos += 3;
      p = static_cast<int32_t>(u << 8) >> 8;  // sign-extend the 3 bytes
    }
    for (uint16_t& a : s.angles) {
      a = static_cast<uint16_t>(in[pos] | in[pos + 1] << 8);
      pos += 2;
    }
  }
  return true;
}

}  // namespace wire
}  // namespace engine
