/*
 * Checks how a remote call travels from one client through the in-process rooms service to a
 * receiver on a view, and which calls are held back on the way. Peers and the engine's own client
 * enter one room, a call is made on one of them, Frame carries it, and only then are the results
 * read from Echo, from a peer's list of calls or from the captured log. Actor numbers follow the
 * order of entering, so moving an Enter changes what the numbers in the checks mean. Two tests
 * skip the sending: one asks the client's rights check directly, the other reads arguments from a
 * plain list.
 */
#include <gtest/gtest.h>

#include "roomsfixture.h"

using namespace engine;

namespace roomstest {
namespace {

// Records what reaches it. Four call names with different rights lead to the one handler, so `got`
// shows which calls were admitted whatever name they came under.
struct Echo : Component, RpcReceiver {
  static void RegisterRpcs(RpcTable& t) {
    t.Add("Ping", &Echo::Ping, From::Member);
    t.Add("MastersPing", &Echo::Ping, From::Master);
    t.Add("ClaimedPing", &Echo::Ping, From::Claimant);
    // Needs more than a member as sender: the call must also have been addressed so that every
    // other member hears it.
    t.Add("ToldPing", &Echo::Ping, From::Member, ToldTo::EveryOther);
  }
  // Secret is put in the method table only. It is missing from the table RemoteCalls returns,
  // which is what keeps a peer from reaching it.
  static void RegisterMethods(MethodTable& t) { t.Add("Secret", &Echo::Secret); }
  const RpcTable& RemoteCalls() const override { return RpcTableOf<Echo>(); }
  void Ping(const RpcCall& c) { got.push_back(c); }
  void Secret() { secret = true; }
  std::vector<RpcCall> got;
  bool secret = false;
};

class RemoteCalls : public RoomsFixture {
 protected:
  // A scene object with the authored view 7, like the match handler's.
  Echo* SceneEcho() {
    GameObject* o = GameObject::Create("Handler");
    // The object stays inactive while it is put together, so the view has its number and Echo sits
    // beside it by the time it is activated.
    o->SetActive(false);
    o->AddComponent<NetworkView>()->ViewID = 7;
    auto* e = o->AddComponent<Echo>();
    o->SetActive(true);
    return e;
  }
  // Actor numbers in order of arrival, so one comparison checks who called, how often and in which
  // order.
  static std::vector<int32_t> Senders(const std::vector<RpcCall>& calls) {
    std::vector<int32_t> s;
    for (auto& c : calls) s.push_back(c.sender);
    return s;
  }
};

TEST_F(RemoteCalls, EachTargetGroupReachesItsClientsWithTheRealSender) {
  Echo* echo = SceneEcho();
  Peer& a = AddPeer("a");  // actor 1, master
  Enter(a.client, 20, "r");
  Enter(Game(), 20, "r");  // actor 2
  Peer& c = AddPeer("c");  // actor 3
  Enter(c.client, 20, "r");
  // `actor` matters only to the row for one player. In that row a (1) calls actor 2, so the game
  // alone hears it, with 1 as the sender; in the "others" row c calls, so the game and a hear it
  // and c does not.
  struct Case {
    const char* name;
    Peer* from;
    RpcTarget target;
    int32_t actor;
    bool toGame, toA, toC;
  } cases[] = {
      {"all", &c, RpcTarget::All, 0, true, true, true},
      {"others", &c, RpcTarget::Others, 0, true, true, false},
      {"others, buffered", &c, RpcTarget::OthersBuffered, 0, true, true, false},
      {"master", &c, RpcTarget::MasterClient, 0, false, true, false},
      {"one player", &a, RpcTarget::Player, 2, true, false, false},
  };
  for (const Case& k : cases) {
    // The peers and Echo live through all the rows, so what the last row left must go before the
    // counts mean anything.
    echo->got.clear();
    a.calls.clear();
    c.calls.clear();
    if (k.target == RpcTarget::Player)
      k.from->client.RpcTo(7, "Ping", k.actor, {3.5f, int32_t{12}, int32_t{4}});
    else
      k.from->client.Rpc(7, "Ping", k.target, {3.5f, int32_t{12}, int32_t{4}});
    Frame();
    int32_t sender = k.from->client.LocalActor();
    EXPECT_EQ(Senders(echo->got), k.toGame ? std::vector<int32_t>{sender} : std::vector<int32_t>{}) << k.name;
    EXPECT_EQ(a.calls.size(), k.toA ? 1u : 0u) << k.name;
    EXPECT_EQ(c.calls.size(), k.toC ? 1u : 0u) << k.name;
    if (k.toGame) {
      EXPECT_EQ(ArgAt<float>(echo->got[0].args, 0), 3.5f);
      // The exact target arrives, so a buffered call reads as OthersBuffered and not as plain
      // Others.
      EXPECT_EQ(echo->got[0].told, k.target) << k.name << ": the receiver hears how it was addressed";
    }
  }
}

// The buffer holds 1 from a, then 2 from b; 99 is never buffered. The call with 3 removes a's 1
// and joins at the end instead of taking its place, so the late joiner hears 2, then 3.
TEST_F(RemoteCalls, OnlyBufferedCallsAreReplayedToALateJoinerInTheirOrder) {
  Peer& a = AddPeer("a");
  Enter(a.client, 20, "r");
  Peer& b = AddPeer("b");
  Enter(b.client, 20, "r");
  a.client.Rpc(7, "Ping", RpcTarget::OthersBuffered, {int32_t{1}});
  Frame();
  b.client.Rpc(7, "Ping", RpcTarget::OthersBuffered, {int32_t{2}});
  a.client.Rpc(7, "Ping", RpcTarget::Others, {int32_t{99}});
  Frame();
  // A sender's newer call of the same name on the same view replaces its older one.
  a.client.Rpc(7, "Ping", RpcTarget::OthersBuffered, {int32_t{3}});
  Frame();
  // The receiver has to be there before the game enters: the replay comes during Enter, and `got`
  // is read straight after it.
  Echo* echo = SceneEcho();
  Enter(Game(), 20, "r");
  ASSERT_EQ(echo->got.size(), 2u);
  EXPECT_EQ(ArgAt<int32_t>(echo->got[0].args, 0), 2);
  EXPECT_EQ(ArgAt<int32_t>(echo->got[1].args, 0), 3);
  EXPECT_EQ(echo->got[0].sender, 2);
  EXPECT_EQ(echo->got[1].sender, 1);
}

TEST_F(RemoteCalls, CallsOutsideARoomAreDroppedWithAWarning) {
  Echo* echo = SceneEcho();
  // Connected but in no room: the call is refused at once by its return value, and the frame after
  // it shows that nothing was kept for later.
  ConnectToMaster(Game());
  EXPECT_FALSE(Game().Rpc(7, "Ping", RpcTarget::All));
  Frame();
  EXPECT_TRUE(echo->got.empty());
  EXPECT_TRUE(log_.ContainsPart("remote call \"Ping\" dropped: not in a room"));
}

TEST_F(RemoteCalls, APeerReachesOnlyOperationsMarkedRemoteCallable) {
  Echo* echo = SceneEcho();
  Peer& a = AddPeer("a");
  Enter(a.client, 20, "r");
  Enter(Game(), 20, "r");
  // The sender is a member and the game shares its room, so only the missing entry in the table of
  // remote calls can stop this one.
  a.client.Rpc(7, "Secret", RpcTarget::All);
  Frame();
  EXPECT_FALSE(echo->secret);
  EXPECT_TRUE(log_.ContainsPart("no receiver of remote call \"Secret\""));
}

// An argument is not converted: the int 3 read as a float is absent, not 3.0. Index 2 is past the
// end of the two arguments and reads as absent too.
TEST_F(RemoteCalls, ArgumentsOfTheWrongTypeOrCountReadAsAbsent) {
  RpcArgs args{int32_t{3}, std::string("x")};
  EXPECT_EQ(ArgAt<int32_t>(args, 0), 3);
  EXPECT_FALSE(ArgAt<float>(args, 0));
  EXPECT_FALSE(ArgAt<int32_t>(args, 1));
  EXPECT_FALSE(ArgAt<int32_t>(args, 2));
}

// Who may make a call, as the client checks it before any receiver runs: each right, a
// sender that has it and one that does not, and the addressing a call may need. Actors:
// a (1) is the master, the game is 2, c is 3; 9 is in no room.
TEST_F(RemoteCalls, EachRightAdmitsTheSendersThatHaveItOnly) {
  Peer& a = AddPeer("a");
  Enter(a.client, 20, "r");
  Enter(Game(), 20, "r");
  Peer& c = AddPeer("c");
  Enter(c.client, 20, "r");
  // The rows below count on the game being actor 2, for instance where a claim is made on an
  // object that this client runs.
  ASSERT_EQ(Game().LocalActor(), 2);
  struct Case {
    const char* what;
    From rights;
    // 0 is an object of the room's own and 7 an owner that is not in the room; in both cases the
    // master, actor 1, counts as the runner. An owner who is present runs its object itself, so
    // owner 3 with sender 1 is refused as Runner.
    int32_t owner;
    int32_t sender;
    bool admitted;
    // Defaults for the rows that test rights alone. With EveryOther, Others and OthersBuffered
    // pass, while Player and MasterClient fail even for a sender who has the right.
    ToldTo need = ToldTo::Anyone;
    RpcTarget told = RpcTarget::All;
  } cases[] = {
      {"a member", From::Member, 0, 3, true},
      {"one in no room", From::Member, 0, 9, false},
      {"the owner", From::Owner, 3, 3, true},
      {"another than the owner", From::Owner, 3, 1, false},
      {"the owner of a room's object, which has none", From::Owner, 0, 1, false},
      {"the runner of its own", From::Runner, 3, 3, true},
      {"the master running the room's own", From::Runner, 0, 1, true},
      {"the master running a gone owner's", From::Runner, 7, 1, true},
      {"a member running nothing", From::Runner, 0, 3, false},
      {"the master of a member's own", From::Runner, 3, 1, false},
      {"the master", From::Master, 0, 1, true},
      {"another than the master", From::Master, 0, 3, false},
      {"a claim told to the client that runs the object", From::Claimant, 2, 3, true},
      {"a claim of this client's own", From::Claimant, 2, 2, false},
      {"a claim on an object another client runs, told to every member", From::Claimant, 0, 3, true},
      {"a claim of the one that runs the object", From::Claimant, 0, 1, false},
      {"either: the runner", From::Runner | From::Claimant, 0, 1, true},
      {"either: a claim on an object the master runs", From::Runner | From::Claimant, 0, 3, true},
      {"a word told to one player, which needs no more", From::Master, 0, 1, true, ToldTo::Anyone, RpcTarget::Player},
      {"a claim told to the others", From::Claimant, 2, 3, true, ToldTo::EveryOther, RpcTarget::Others},
      {"a word buffered for the others", From::Owner, 3, 3, true, ToldTo::EveryOther, RpcTarget::OthersBuffered},
      {"a claim told to the client that runs the object alone", From::Claimant, 2, 3, false, ToldTo::EveryOther,
       RpcTarget::Player},
      {"a claim told to the master alone", From::Claimant, 0, 3, false, ToldTo::EveryOther, RpcTarget::MasterClient},
  };
  for (const Case& k : cases) {
    // An empty answer means admitted; otherwise it is the reason, which the failure message
    // prints.
    const std::string why = Game().Refused(k.rights, k.sender, k.owner, k.need, k.told);
    EXPECT_EQ(why.empty(), k.admitted) << k.what << ": " << why;
  }
}

// A call its sender has no right to never reaches its receiver: one line says who sent it.
TEST_F(RemoteCalls, ACallItsSenderMayNotMakeIsDroppedBeforeItsReceiver) {
  Echo* echo = SceneEcho();
  Peer& a = AddPeer("a");
  Enter(a.client, 20, "r");
  Enter(Game(), 20, "r");
  Peer& c = AddPeer("c");
  Enter(c.client, 20, "r");
  c.client.Rpc(7, "MastersPing", RpcTarget::All, {});
  Frame();
  EXPECT_TRUE(echo->got.empty());
  EXPECT_TRUE(log_.ContainsPart("MastersPing from player 3 (c) dropped: the sender is not the master"));
  // The same name from the master gets through, and so does c's plain Ping. That shows the drop
  // above came from the right, not from the name or the sender.
  a.client.Rpc(7, "MastersPing", RpcTarget::All, {});
  c.client.Rpc(7, "Ping", RpcTarget::All, {});
  Frame();
  EXPECT_EQ(Senders(echo->got), (std::vector<int32_t>{1, 3}));
  // A claim on the room's object from the master that runs it (sent, honestly, before a
  // hand-over made it the master) is dropped too, without a word.
  echo->got.clear();
  // Clears the earlier lines too, so the check for silence below covers this exchange only.
  log_.Clear();
  a.client.Rpc(7, "ClaimedPing", RpcTarget::All, {});
  c.client.Rpc(7, "ClaimedPing", RpcTarget::All, {});
  Frame();
  EXPECT_EQ(Senders(echo->got), (std::vector<int32_t>{3}));
  EXPECT_FALSE(log_.ContainsPart("ClaimedPing from player 1"));
  // A word every member must hear, told to this client alone, goes no further either.
  echo->got.clear();
  // c would have the right as a member; it is the addressing to actor 2 alone that fails. The same
  // call from a, told to the others, arrives, so `got` holds just sender 1.
  c.client.RpcTo(7, "ToldPing", 2, {});
  a.client.Rpc(7, "ToldPing", RpcTarget::Others, {});
  Frame();
  EXPECT_EQ(Senders(echo->got), (std::vector<int32_t>{1}));
  EXPECT_TRUE(log_.ContainsPart("ToldPing from player 3 (c) dropped: told to one player only, not to every member"));
}

}  // namespace
}  // namespace roomstest
