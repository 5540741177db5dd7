// The rooms host driven directly, request by request, as a hostile peer would: what a
// refused request leaves behind is read from the host's own records and sends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/rooms/roomshost.h"

using namespace engine;

namespace roomstest {
namespace {

class HostRules : public ::testing::Test {
 protected:
  HostRules()
      : host_([this](PeerId p, const RoomEvent& e) { sent_.push_back({p, e}); },
              [this](const std::string& why) { notes_.push_back(why); }) {}

  // A peer that greeted and sits in the room "r" (made by the first one in, keeping a
  // leaver's objects).
  void Enter(PeerId p, const std::string& nick) {
    host_.PeerConnected(p);
    host_.Handle(p, req::Hello{"2.0", nick, ""});
    if (!host_.FindRoom("r")) {
      host_.Handle(p, req::CreateRoom{"r", 4, true, false});
    } else {
      host_.Handle(p, req::JoinRandom{4});
    }
  }
  template <class E>
  size_t SentTo(PeerId p) const {
    size_t n = 0;
    for (const auto& [to, e] : sent_) n += to == p && std::holds_alternative<E>(e) ? 1 : 0;
    return n;
  }

  std::vector<std::pair<PeerId, RoomEvent>> sent_;
  std::vector<std::string> notes_;
  RoomsHost host_;
};

TEST_F(HostRules, APeerThatNeverGreetedIsRefusedEveryRequestAndGetsNothing) {
  Enter(1, "anna");
  host_.PeerConnected(2);
  const std::vector<RoomRequest> requests{req::JoinLobby{}, req::JoinRandom{4}, req::CreateRoom{"s", 4, true, true},
                                          req::SetNickName{"ben"}, req::Rpc{1001, "Hit", RpcTarget::All, 0, {}}};
  for (const RoomRequest& r : requests) {
    SCOPED_TRACE(r.index());
    const int64_t refused = host_.Counters().refused;
    const size_t sent = sent_.size();
    host_.Handle(2, r);
    EXPECT_EQ(host_.Counters().refused, refused + 1);
    EXPECT_EQ(sent_.size(), sent);
  }
  EXPECT_EQ(host_.FindRoom("r")->players, 1u);
  EXPECT_FALSE(host_.FindRoom("s"));
  ASSERT_FALSE(notes_.empty());
  EXPECT_EQ(notes_.back(), "rooms: refused a request from peer 2: a request before the greeting");
}

TEST_F(HostRules, TheMasterDestroysOnlyObjectsWhoseOwnerIsGone) {
  Enter(1, "anna");  // the master
  Enter(2, "ben");
  Enter(3, "cleo");
  ASSERT_EQ(host_.FindRoom("r")->masterActor, 1);
  host_.Handle(2, req::Instantiate{2001, "Mplayer", {}, {1, 0, 0, 0}, 0, false, {}});
  host_.Handle(3, req::Instantiate{3001, "Mplayer", {}, {1, 0, 0, 0}, 0, false, {}});
  ASSERT_EQ(host_.FindRoom("r")->objects, 2u);
  host_.Handle(3, req::LeaveRoom{false});  // cleo's object stays behind her
  ASSERT_EQ(host_.FindRoom("r")->objects, 2u);

  // Ben is here: his object is his alone.
  const int64_t refused = host_.Counters().refused;
  host_.Handle(1, req::Destroy{2001});
  EXPECT_EQ(host_.Counters().refused, refused + 1);
  EXPECT_EQ(host_.FindRoom("r")->objects, 2u);
  EXPECT_EQ(SentTo<evt::Destroyed>(2), 0u);
  // An object whose owner has gone is the master's to destroy, and nobody else's.
  host_.Handle(2, req::Destroy{3001});
  EXPECT_EQ(host_.Counters().refused, refused + 2);
  EXPECT_EQ(host_.FindRoom("r")->objects, 2u);
  host_.Handle(1, req::Destroy{3001});
  EXPECT_EQ(host_.Counters().refused, refused + 2);
  EXPECT_EQ(host_.FindRoom("r")->objects, 1u);
  EXPECT_EQ(SentTo<evt::Destroyed>(2), 1u);
}

}  // namespace
}  // namespace roomstest
