/*
 * Produces random numbers from one generator state shared by the whole program. The integer, float
 * and geometric helpers all draw from the same bit stream, so an extra draw anywhere shifts what
 * later callers get. Setting the seed restarts the stream; without that, the first draw seeds it
 * from the default.
 */
#include "platform/core/random.h"

#include <cmath>

namespace engine {
namespace {

// xoshiro256** seeded through splitmix64: identical sequences on every machine.
struct State {
  uint64_t seed = Random::kFirstSeed;
  uint64_t s[4] = {};
  bool ready = false;
};

State& S() {
  static State st;
  return st;
}

uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

void SeedState(State& st, uint64_t seed) {
  st.seed = seed;
  uint64_t x = seed;
  // SplitMix advances x by reference, so the four words differ. The generator needs this spread,
  // since an all-zero state would yield zeros forever.
  for (auto& v : st.s) v = SplitMix(x);
  st.ready = true;
}

}  // namespace

void Random::InitState(uint64_t seed) { SeedState(S(), seed); }
uint64_t Random::Seed() { return S().seed; }

uint64_t Random::NextBits() {
  State& st = S();
  if (!st.ready) SeedState(st, st.seed);
  uint64_t* s = st.s;
  // The output is taken from the old s[1], before the steps below change it.
  uint64_t result = Rotl(s[1] * 5, 7) * 9;
  uint64_t t = s[1] << 17;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 45);
  return result;
}

float Random::Value() {
  // 24 bits over 2^24 - 1 so that both 0 and 1 can come out.
  return static_cast<float>(NextBits() >> 40) / 16777215.0f;
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::RangeInt(int min, int max) {
  // An empty range returns without drawing, so the stream does not move.
  if (max <= min) return min;
  // Widening first avoids int overflow when the range spans negative and positive extremes.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  return static_cast<int>(min + static_cast<int64_t>(NextBits() % span));
}

int Random::RangeIntInclusive(int min, int max) {
  if (max < min) return min;
  // The added 1 lets max come out: 1 to 6 gives a span of 6 and offsets 0 to 5.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min) + 1;
  return static_cast<int>(min + static_cast<int64_t>(NextBits() % span));
}

Vector2 Random::InsideUnitCircle() {
  for (;;) {
    Vector2 v(Range(-1, 1), Range(-1, 1));
    // Points in the square's corners are redrawn, so the number of draws per call varies.
    if (v.x * v.x + v.y * v.y <= 1.0f) return v;
  }
}

Vector3 Random::InsideUnitSphere() {
  for (;;) {
    Vector3 v(Range(-1, 1), Range(-1, 1), Range(-1, 1));
    if (Vec3::SqrMagnitude(v) <= 1.0f) return v;
  }
}

Vector3 Random::OnUnitSphere() {
  for (;;) {
    Vector3 v = InsideUnitSphere();
    float m = Vec3::Magnitude(v);
    // Very short vectors are redrawn because dividing by a length near zero gives a poor
    // direction.
    if (m > 1e-3f) return v / m;
  }
}

Quaternion Random::RotationUniform() {
  return Quat::Euler(Range(0, 360), Range(0, 360), Range(0, 360));
}

}  // namespace engine
