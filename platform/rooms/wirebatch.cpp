#include "platform/rooms/wirebatch.h"

#include "platform/rooms/wire.h"

namespace engine::wire {
namespace {

constexpr size_t kEntryHeader = 3;  // kind and the body's length

// Fills `packets` from the first on, reusing the room they already hold.
class Packer {
 public:
  Packer(size_t budget, std::vector<std::vector<uint8_t>>& packets) : budget_(budget), packets_(packets) {}

  // Room left in the open packet for one more entry's body.
  size_t Room() const {
    const size_t used = open_ ? open_->size() : kHeaderBytes;
    return budget_ > used + kEntryHeader ? budget_ - used - kEntryHeader : 0;
  }
  // `message` is an encoded message with its own header.
  void Add(const std::vector<uint8_t>& message) {
    const size_t body = message.size() - kHeaderBytes;
    Open(message[3], body);
    open_->insert(open_->end(), message.begin() + kHeaderBytes, message.end());
  }
  // A list of places, written straight into the packet: it is most of every delivery.
  void AddStates(std::span<const BodyState> states, size_t body) {
    static const uint8_t kind = static_cast<uint8_t>(RoomEvent(std::in_place_type<evt::BodyStates>).index());
    Open(kind, body);
    std::vector<uint8_t>& open = *open_;
    const size_t start = open.size();
    WriteStates(open, states);
    const size_t written = open.size() - start;  // `body` is the estimate it was fitted by
    open[start - 2] = static_cast<uint8_t>(written);
    open[start - 1] = static_cast<uint8_t>(written >> 8);
  }
  void Close() {
    if (!open_) return;
    const size_t length = open_->size() - kHeaderBytes;
    for (int i = 0; i < 4; ++i) (*open_)[4 + i] = static_cast<uint8_t>(length >> (8 * i));
    open_ = nullptr;
    ++used_;
  }
  // The packets filled.
  size_t Finish() {
    Close();
    return used_;
  }

 private:
  // Starts an entry of `body` bytes, in a new packet if it does not fit the open one.
  void Open(uint8_t kind, size_t body) {
    if (open_ && body > Room()) Close();
    if (!open_) {
      if (packets_.size() == used_) packets_.emplace_back();
      open_ = &packets_[used_];
      *open_ = {'I', 'Q', kVersion, kBatchKind, 0, 0, 0, 0};
    }
    open_->push_back(kind);
    open_->push_back(static_cast<uint8_t>(body));
    open_->push_back(static_cast<uint8_t>(body >> 8));
  }

  size_t budget_;
  std::vector<std::vector<uint8_t>>& packets_;
  size_t used_ = 0;
  std::vector<uint8_t>* open_ = nullptr;  // packets_[used_] while an entry may go in
};

// Splits a list of places into lists that each fill what is left of a packet.
void AddStates(Packer& p, const std::vector<BodyState>& states) {
  constexpr size_t kListHeader = 2;
  size_t i = 0;
  while (i < states.size()) {
    size_t room = p.Room();
    if (room < kListHeader + kMaxStateBytes) {
      p.Close();
      room = p.Room();
    }
    const size_t first = i;
    size_t bytes = kListHeader;
    int32_t previous = 0;
    while (i < states.size() && i - first < kMaxStatesPerList) {
      const size_t more = StateBytes(states[i], previous);
      if (bytes + more > room && i > first) break;
      bytes += more;
      previous = states[i++].viewId;
    }
    p.AddStates(std::span<const BodyState>(states).subspan(first, i - first), bytes);
  }
}

}  // namespace

size_t EncodeBatch(std::span<const RoomEvent> events, std::vector<std::vector<uint8_t>>& packets, size_t budget) {
  Packer p(budget, packets);
  for (const RoomEvent& e : events) {
    if (const auto* states = std::get_if<evt::BodyStates>(&e))
      AddStates(p, states->states);
    else
      p.Add(Encode(e));
  }
  return p.Finish();
}

std::vector<std::vector<uint8_t>> EncodeBatch(std::span<const RoomEvent> events, size_t budget) {
  std::vector<std::vector<uint8_t>> packets;
  packets.resize(EncodeBatch(events, packets, budget));
  return packets;
}

std::optional<std::vector<RoomEvent>> DecodeEvents(std::span<const uint8_t> bytes) {
  if (bytes.size() < kHeaderBytes || bytes[3] != kBatchKind) {
    auto one = DecodeEvent(bytes);
    if (!one) return std::nullopt;
    return std::vector<RoomEvent>{std::move(*one)};
  }
  if (bytes.size() > kMaxPacketBytes || bytes[0] != 'I' || bytes[1] != 'Q' || bytes[2] != kVersion) return std::nullopt;
  const uint32_t length = static_cast<uint32_t>(bytes[4]) | static_cast<uint32_t>(bytes[5]) << 8 |
                          static_cast<uint32_t>(bytes[6]) << 16 | static_cast<uint32_t>(bytes[7]) << 24;
  if (length != bytes.size() - kHeaderBytes) return std::nullopt;
  std::vector<RoomEvent> out;
  size_t pos = kHeaderBytes;
  while (pos < bytes.size()) {
    if (bytes.size() - pos < kEntryHeader) return std::nullopt;
    const uint8_t kind = bytes[pos];
    const size_t body = bytes[pos + 1] | static_cast<size_t>(bytes[pos + 2]) << 8;
    pos += kEntryHeader;
    if (kind == kBatchKind || bytes.size() - pos < body) return std::nullopt;
    auto e = DecodeEventBody(kind, bytes.subspan(pos, body));
    if (!e) return std::nullopt;
    out.push_back(std::move(*e));
    pos += body;
  }
  if (out.empty()) return std::nullopt;
  return out;
}

}  // namespace engine::wire
