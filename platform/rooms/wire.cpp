/*
 * Turns room requests and events into packets and back. A packet is an eight-byte header ('I',
 * 'Q', the version, the message's variant index as its kind, and the body length in four bytes)
 * followed by the body. Both directions visit the message's Fields, with a Writer or a Reader, so
 * one member list fixes the order of the bytes. The Reader notes a failure in a flag and lets the
 * visit run on; DecodeBody looks at the flag afterwards and gives nullopt for a bad body.
 */
#include "platform/rooms/wire.h"

#include <cmath>
#include <cstring>
#include <type_traits>
#include <utility>

namespace engine::wire {
namespace {

// The alternative of a variant with the given index, default-made.
template <class V, size_t... I>
V MakeAt(uint64_t index, std::index_sequence<I...>) {
  V v;
  ((index == I ? (v = V(std::in_place_index<I>), true) : false) || ...);
  return v;
}
// An index past the last alternative matches nothing and leaves the first one, so callers check
// the range beforehand. Make<RpcArg>(3) gives an empty string.
template <class V>
V Make(uint64_t index) {
  return MakeAt<V>(index, std::make_index_sequence<std::variant_size_v<V>>{});
}

class Writer {
 public:
  std::vector<uint8_t> out;

  // Low byte first whatever the machine's own order: Raw(0x0102, 2) appends 02, then 01.
  void Raw(uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  void operator()(const bool& v) { Raw(v ? 1 : 0, 1); }
  void operator()(const int32_t& v) { Raw(static_cast<uint32_t>(v), 4); }
  void operator()(const int64_t& v) { Raw(static_cast<uint64_t>(v), 8); }
  void operator()(const float& v) {
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    Raw(bits, 4);
  }
  template <class E>
    requires std::is_enum_v<E>
  void operator()(const E& v) {
    Raw(static_cast<uint8_t>(v), 1);
  }
  void operator()(const std::string& s) {
    // Cut to the limit the Reader enforces, as the lists below are: a 300-byte string goes out as
    // its first 256 bytes, where the full length would make the whole packet undecodable.
    size_t n = std::min(s.size(), kMaxStringBytes);
    Raw(n, 2);
    out.insert(out.end(), s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
  }
  void operator()(const Vector3& v) { (*this)(v.x), (*this)(v.y), (*this)(v.z); }
  void operator()(const Quaternion& q) { (*this)(q.w), (*this)(q.x), (*this)(q.y), (*this)(q.z); }
  void operator()(const std::vector<int32_t>& v) {
    size_t n = std::min(v.size(), kMaxIntArray);
    Raw(n, 2);
    for (size_t i = 0; i < n; ++i) (*this)(v[i]);
  }
  void operator()(const RpcArgs& args) {
    size_t n = std::min(args.size(), kMaxArgs);
    Raw(n, 1);
    for (size_t i = 0; i < n; ++i) {
      // The tag is the alternative's index, so the order of the types in RpcArg is part of the
      // format.
      Raw(args[i].index(), 1);
      std::visit([this](const auto& a) { (*this)(a); }, args[i]);
    }
  }
  void operator()(const RoomPlayer& p) { (*this)(p.actorNumber), (*this)(p.nickName), (*this)(p.userId), (*this)(p.isInactive); }
  void operator()(const std::vector<RoomPlayer>& v) {
    size_t n = std::min(v.size(), kMaxPlayersPerRoom);
    Raw(n, 2);
    for (size_t i = 0; i < n; ++i) (*this)(v[i]);
  }
  void operator()(const std::vector<BodyState>& v) { WriteStates(out, v); }
};

class Reader {
 public:
  explicit Reader(std::span<const uint8_t> in) : in_(in) {}
  bool ok = true;
  bool AtEnd() const { return pos_ == in_.size(); }

  uint64_t Raw(int bytes) {
    // pos_ stays within the input, so the subtraction cannot wrap. After a failure each further
    // Raw gives 0 and leaves pos_ alone.
    if (!ok || in_.size() - pos_ < static_cast<size_t>(bytes)) {
      ok = false;
      return 0;
    }
    uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<uint64_t>(in_[pos_++]) << (8 * i);
    return v;
  }
  void operator()(bool& v) {
    uint64_t b = Raw(1);
    if (b > 1) ok = false;
    v = b == 1;
  }
  void operator()(int32_t& v) { v = static_cast<int32_t>(static_cast<uint32_t>(Raw(4))); }
  void operator()(int64_t& v) { v = static_cast<int64_t>(Raw(8)); }
  void operator()(float& v) {
    uint32_t bits = static_cast<uint32_t>(Raw(4));
    std::memcpy(&v, &bits, 4);
    // NaN and infinity fail the packet here, before a receiver can calculate with them.
    if (!std::isfinite(v)) ok = false;
  }
  template <class E>
    requires std::is_enum_v<E>
  void operator()(E& v) {
    uint64_t b = Raw(1);
    // The value is still cast when out of range, but the cleared flag makes DecodeBody discard the
    // message.
    if (b > MaxOf(E{})) ok = false;
    v = static_cast<E>(b);
  }
  void operator()(std::string& s) {
    size_t n = Count(kMaxStringBytes, 2);
    if (!ok || in_.size() - pos_ < n) {
      ok = false;
      return;
    }
    s.assign(reinterpret_cast<const char*>(in_.data() + pos_), n);
    pos_ += n;
  }
  void operator()(Vector3& v) { (*this)(v.x), (*this)(v.y), (*this)(v.z); }
  void operator()(Quaternion& q) { (*this)(q.w), (*this)(q.x), (*this)(q.y), (*this)(q.z); }
  void operator()(std::vector<int32_t>& v) {
    size_t n = Count(kMaxIntArray, 2);
    for (size_t i = 0; i < n && ok; ++i) (*this)(v.emplace_back());
  }
  void operator()(RpcArgs& args) {
    size_t n = Count(kMaxArgs, 1);
    for (size_t i = 0; i < n && ok; ++i) {
      uint64_t tag = Raw(1);
      // Checked before Make, which would turn an unknown tag into a bool.
      if (tag >= std::variant_size_v<RpcArg>) {
        ok = false;
        return;
      }
      args.push_back(Make<RpcArg>(tag));
      std::visit([this](auto& a) { (*this)(a); }, args.back());
    }
  }
  void operator()(RoomPlayer& p) { (*this)(p.actorNumber), (*this)(p.nickName), (*this)(p.userId), (*this)(p.isInactive); }
  void operator()(std::vector<RoomPlayer>& v) {
    size_t n = Count(kMaxPlayersPerRoom, 2);
    for (size_t i = 0; i < n && ok; ++i) (*this)(v.emplace_back());
  }
  void operator()(std::vector<BodyState>& v) {
    if (ok && !ReadStates(in_, pos_, v)) ok = false;
  }

 private:
  // Gives 0 on failure, so the callers' loops do not run: a count of 257 for an int array fails
  // the packet before an element is added.
  size_t Count(size_t max, int bytes) {
    size_t n = static_cast<size_t>(Raw(bytes));
    if (n > max) ok = false;
    return ok ? n : 0;
  }
  // Each overload names its enum's last enumerator; one appended after it is refused on reading
  // until it is entered here.
  static uint64_t MaxOf(ClientState) { return static_cast<uint64_t>(ClientState::Disconnected); }
  static uint64_t MaxOf(DisconnectCause) { return static_cast<uint64_t>(DisconnectCause::VersionMismatch); }
  static uint64_t MaxOf(RpcTarget) { return static_cast<uint64_t>(RpcTarget::Player); }

  std::span<const uint8_t> in_;
  size_t pos_ = 0;
};


template <class V>
std::vector<uint8_t> EncodeAny(const V& message) {
  // The body is written first because the header carries its length.
  Writer body;
  V copy = message;  // Fields lists members for reading and writing alike
  std::visit([&](auto& m) { m.Fields(body); }, copy);
  Writer w;
  w.out = {'I', 'Q', kVersion, static_cast<uint8_t>(message.index())};
  w.Raw(body.out.size(), 4);
  w.out.insert(w.out.end(), body.out.begin(), body.out.end());
  return w.out;
}

template <class V>
std::optional<V> DecodeBody(uint8_t kind, std::span<const uint8_t> body) {
  if (kind >= std::variant_size_v<V>) return std::nullopt;
  V message = Make<V>(kind);
  Reader r(body);
  std::visit([&](auto& m) { m.Fields(r); }, message);
  // Leftover bytes are refused as well as missing ones, so a body must match its message's fields
  // exactly.
  if (!r.ok || !r.AtEnd()) return std::nullopt;
  return message;
}

template <class V>
std::optional<V> DecodeAny(std::span<const uint8_t> bytes) {
  if (bytes.size() < kHeaderBytes || bytes.size() > kMaxPacketBytes) return std::nullopt;
  if (bytes[0] != 'I' || bytes[1] != 'Q' || bytes[2] != kVersion) return std::nullopt;
  // Each byte is widened to unsigned before the shift; as a plain int, a high byte of 128 or more
  // would shift into the sign bit.
  uint32_t length = static_cast<uint32_t>(bytes[4]) | static_cast<uint32_t>(bytes[5]) << 8 |
                    static_cast<uint32_t>(bytes[6]) << 16 | static_cast<uint32_t>(bytes[7]) << 24;
  // The stated length must fit the packet exactly: 20 bytes with the eight-byte header must say
  // 12.
  if (length != bytes.size() - kHeaderBytes) return std::nullopt;
  return DecodeBody<V>(bytes[3], bytes.subspan(kHeaderBytes));
}

}  // namespace

std::vector<uint8_t> Encode(const RoomRequest& r) { return EncodeAny(r); }
std::vector<uint8_t> Encode(const RoomEvent& e) { return EncodeAny(e); }
std::optional<RoomRequest> DecodeRequest(std::span<const uint8_t> bytes) { return DecodeAny<RoomRequest>(bytes); }
std::optional<RoomEvent> DecodeEvent(std::span<const uint8_t> bytes) { return DecodeAny<RoomEvent>(bytes); }
// Takes a body already parted from its header, so DecodeAny's size, version and length checks do
// not apply; the kind's range and the body's full use are still checked.
std::optional<RoomEvent> DecodeEventBody(uint8_t kind, std::span<const uint8_t> body) {
  return DecodeBody<RoomEvent>(kind, body);
}

}  // namespace engine::wire
