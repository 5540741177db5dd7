/*
 * Runs a rooms host inside the process and gives each client a transport that calls it directly.
 * Requests go straight to the host; its events come back through a callback into the peer's mail,
 * which the client empties by polling. The host also reads the mails' memory use, so mailMemory_
 * must change with every mail. A drop by the host only sets a flag in the mail, which the next
 * poll turns into a lost link.
 */
#include "platform/rooms/embeddedrooms.h"

#include "platform/core/log.h"

namespace engine {

class EmbeddedTransport : public RoomsTransport {
 public:
  EmbeddedTransport(std::shared_ptr<EmbeddedRooms> rooms, PeerId peer) : rooms_(std::move(rooms)), peer_(peer) {
    // The mail must exist before the host learns of the peer, since events for a peer without one
    // are discarded.
    rooms_->mail_[peer_];
    rooms_->host_.PeerConnected(peer_);
  }
  ~EmbeddedTransport() override { Close(); }

  void Send(const RoomRequest& request) override {
    // The host hears nothing from a peer it has dropped.
    if (open_) rooms_->host_.Handle(peer_, request);
  }
  void Poll(double now, Inbound& in) override {
    rooms_->Tick(now);
    if (open_ && !Dropped()) rooms_->host_.Deliver(peer_, rooms_->clock_);
    // Tested again, so a drop made during the tick or the delivery is reported by this same poll.
    if (open_ && Dropped()) {
      open_ = false;
      lostUnread_ = true;
      if (auto it = rooms_->mail_.find(peer_); it != rooms_->mail_.end()) rooms_->Clear(it, true);
    }
    if (!open_) {
      // A loss is reported by one poll only; later ones find the flag cleared.
      in.lost = lostUnread_;
      lostUnread_ = false;
      return;
    }
    auto it = rooms_->mail_.find(peer_);
    if (it == rooms_->mail_.end()) return;
    for (RoomEvent& e : it->second.events) in.events.push_back(std::move(e));
    // Moving the events out left their number and the byte count alone, so this subtracts exactly
    // what was added.
    rooms_->Clear(it, false);
  }
  void Close() override {
    if (!open_) return;
    open_ = false;
    rooms_->host_.PeerGone(peer_);
    if (auto it = rooms_->mail_.find(peer_); it != rooms_->mail_.end()) rooms_->Clear(it, true);
  }
  void Drop() override {
    if (!open_) return;
    Close();
    // Set after Close, which by itself reports no loss.
    lostUnread_ = true;
  }

 private:
  bool Dropped() const {
    auto it = rooms_->mail_.find(peer_);
    return it != rooms_->mail_.end() && it->second.dropped;
  }

  std::shared_ptr<EmbeddedRooms> rooms_;
  PeerId peer_;
  bool open_ = true;
  bool lostUnread_ = false;
};

EmbeddedRooms::EmbeddedRooms(double sendInterval)
    : host_(
          [this](PeerId peer, std::vector<RoomEvent>&& events, size_t bytes) {
            auto it = mail_.find(peer);
            if (it == mail_.end()) return;
            mailMemory_ -= Memory(it->second);
            for (RoomEvent& e : events) it->second.events.push_back(std::move(e));
            it->second.bytes += bytes;
            mailMemory_ += Memory(it->second);
          },
          [](const std::string& line) { Debug::LogWarning(line); }, sendInterval) {
  host_.Attach(
      [this](PeerId peer) {
        auto it = mail_.find(peer);
        return it == mail_.end() ? size_t{0} : Memory(it->second);
      },
      [this](PeerId peer) {
        auto it = mail_.find(peer);
        if (it == mail_.end()) return;
        // Emptied but not erased, because the dropped flag has to survive until the transport
        // polls.
        Clear(it, false);
        it->second.dropped = true;
      },
      [this] { return mailMemory_; });
}

void EmbeddedRooms::Clear(std::map<PeerId, Mail>::iterator it, bool erase) {
  mailMemory_ -= Memory(it->second);
  if (erase) {
    mail_.erase(it);
  } else {
    it->second.events.clear();
    it->second.bytes = 0;
  }
}

std::shared_ptr<EmbeddedRooms> EmbeddedRooms::Shared() {
  static std::shared_ptr<EmbeddedRooms> shared = std::make_shared<EmbeddedRooms>(kSendInterval);
  return shared;
}

std::unique_ptr<RoomsTransport> EmbeddedRooms::Connect() {
  // The transport shares ownership, keeping the service alive while it exists. The service must
  // itself be held by a shared_ptr, or shared_from_this throws.
  return std::make_unique<EmbeddedTransport>(shared_from_this(), nextPeer_++);
}

void EmbeddedRooms::Tick(double now) {
  // Several clients share this clock; it follows the furthest of them.
  if (clock_ < 0.0) clock_ = now;
  // The first call only sets the clock. With the clock at 10, a client at 9 changes nothing and
  // one at 10.5 advances the host by 0.5.
  if (now <= clock_) return;
  host_.Tick(now - clock_);
  clock_ = now;
}

}  // namespace engine
