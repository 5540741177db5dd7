/*
 * Runs the game's client beside simulated peers in one room and checks who holds, controls and may
 * destroy each network object. The first client to enter becomes actor 1 and master, so the order
 * of the Enter calls sets the roles in a test. Copies in the scene belong to the game's client and
 * are counted with FindObjectsOfType, while peers are asked through NetworkObjectCount and
 * OwnerOf. Frames must run between an action and a check on another client.
 */
#include <gtest/gtest.h>

#include "roomsfixture.h"

using namespace engine;

namespace roomstest {
namespace {

struct Body : Component {
  // Stays 0 if the view is missing or has no id yet when Awake runs, which is how a wrong order of
  // creation would show.
  int32_t viewSeenOnAwake = 0;
  void Awake() override {
    if (auto* v = GetGameObject().GetComponent<NetworkView>()) viewSeenOnAwake = v->ViewID;
  }
};

class NetworkObjects : public RoomsFixture {
 protected:
  NetworkObjects() {
    Templates::Register("TestBody", [](GameObject& root) { root.AddComponent<Body>(); });
  }
};

TEST_F(NetworkObjects, EveryClientGetsACopyWithTheSameViewOwnerAndData) {
  Peer& master = AddPeer("m");
  Enter(master.client, 20, "r");
  Enter(Game(), 20, "r");
  GameObject* mine = Game().Instantiate("TestBody", {1, 18, 2}, Quaternion(1, 0, 0, 0), 0);
  ASSERT_TRUE(mine);
  auto* view = mine->GetComponent<NetworkView>();
  EXPECT_EQ(mine->GetComponent<Body>()->viewSeenOnAwake, view->ViewID);  // set before it wakes
  // Integer division gives back the owner: actor 2's first id is 2 * kViewsPerActor + 1, which
  // divides to 2.
  EXPECT_EQ(view->ViewID / kViewsPerActor, 2);
  EXPECT_TRUE(view->IsMine());
  master.client.InstantiateRoomObject("TestBody", {0, 0, 0}, Quaternion(1, 0, 0, 0), 0, {std::string("Rex.")});
  Frame();
  EXPECT_EQ(master.client.OwnerOf(view->ViewID), 2);
  auto copies = GameObject::FindObjectsOfType<NetworkView>();
  ASSERT_EQ(copies.size(), 2u);
  // The order of the found views is not relied on; the bot is whichever one is not the game's own.
  NetworkView* bot = copies[0] == view ? copies[1] : copies[0];
  EXPECT_TRUE(bot->IsRoomObject);
  EXPECT_EQ(ArgAt<std::string>(bot->InstantiationData, 0), "Rex.");
  EXPECT_FALSE(bot->IsMine());  // the room's, and this client is not the master
  EXPECT_EQ(Game().NetworkObjectCount(), 2u);

  // A late joiner gets both.
  Peer& late = AddPeer("late");
  Enter(late.client, 20, "r");
  EXPECT_EQ(late.client.NetworkObjectCount(), 2u);
  // Owner 0 stands for the room itself.
  EXPECT_EQ(late.client.OwnerOf(bot->ViewID), 0);
}

// Who controls a view, by the one rule: my own, or the owner is not active here and I am master.
TEST_F(NetworkObjects, OwnershipFollowsTheOwnerOrTheMasterForAbsentOwners) {
  Enter(Game(), 20, "r");  // actor 1, master
  Peer& other = AddPeer("o");
  Enter(other.client, 20, "r");  // actor 2
  // Owner 0 is the room and 9 is nobody present, so both follow the master; owners 1 and 2 are
  // here and keep their own.
  struct Case {
    int32_t owner;
    bool gameIsMaster;
    bool mine;
  } cases[] = {{1, true, true},  {2, true, false}, {0, true, true},  {9, true, true},
               {1, false, true}, {2, false, false}, {0, false, false}, {9, false, false}};
  for (const Case& c : cases) {
    // The role changes hands once, between the fourth and fifth case, and the request comes from
    // whichever client is master at that moment.
    if (Game().IsMasterClient() != c.gameIsMaster) {
      (Game().IsMasterClient() ? Game() : other.client).SetMasterClient(c.gameIsMaster ? 1 : 2);
      Frame();
    }
    ASSERT_EQ(Game().IsMasterClient(), c.gameIsMaster);
    EXPECT_EQ(Game().Controls(c.owner), c.mine) << "owner " << c.owner << " master " << c.gameIsMaster;
  }
  Game().LeaveRoom(false);
  EXPECT_FALSE(Game().Controls(0));  // outside a room nothing is mine
}

TEST_F(NetworkObjects, ALeavingPlayersObjectsGoWithItAndRoomObjectsStay) {
  // Set before Enter, because the room takes the option when the game creates it.
  Game().SetAutoCleanUpPlayerObjects(true);  // a room option its creator sets
  Enter(Game(), 20, "r");
  Peer& p = AddPeer("p");
  Enter(p.client, 20, "r");
  Game().InstantiateRoomObject("TestBody", {}, Quaternion(1, 0, 0, 0), 0);
  p.client.Instantiate("TestBody", {}, Quaternion(1, 0, 0, 0), 0);
  Frame();
  ASSERT_EQ(GameObject::FindObjectsOfType<Body>().size(), 2u);
  p.client.Disconnect();
  Frame(2);
  EXPECT_EQ(GameObject::FindObjectsOfType<Body>().size(), 1u);
  EXPECT_EQ(Game().NetworkObjectCount(), 1u);
  // Leaving takes every copy away on the leaver's side.
  Game().LeaveRoom(true);
  Frame();
  EXPECT_TRUE(GameObject::FindObjectsOfType<Body>().empty());
}

TEST_F(NetworkObjects, OnlyTheControllerDestroysAndTheDestroyReachesEveryone) {
  Peer& master = AddPeer("m");
  Enter(master.client, 20, "r");
  Enter(Game(), 20, "r");
  master.client.InstantiateRoomObject("TestBody", {}, Quaternion(1, 0, 0, 0), 0);
  GameObject* mine = Game().Instantiate("TestBody", {}, Quaternion(1, 0, 0, 0), 0);
  Frame();
  auto views = GameObject::FindObjectsOfType<NetworkView>();
  ASSERT_EQ(views.size(), 2u);
  GameObject* roomObj = &(&views[0]->GetGameObject() == mine ? views[1] : views[0])->GetGameObject();
  EXPECT_FALSE(Game().Destroy(roomObj));
  // Gives a destroy sent by mistake time to reach the master, so the count below can catch it.
  Frame();
  EXPECT_EQ(master.client.NetworkObjectCount(), 2u);
  EXPECT_TRUE(Game().Destroy(mine));
  Frame(2);
  EXPECT_EQ(master.client.NetworkObjectCount(), 1u);
  EXPECT_EQ(GameObject::FindObjectsOfType<Body>().size(), 1u);
}

TEST_F(NetworkObjects, RoomObjectsAndObjectsOutsideARoomAreRefused) {
  EXPECT_FALSE(Game().Instantiate("TestBody", {}, Quaternion(1, 0, 0, 0), 0));
  Peer& master = AddPeer("m");
  Enter(master.client, 20, "r");
  Enter(Game(), 20, "r");
  // Refused because the game entered second and is not the master.
  EXPECT_FALSE(Game().InstantiateRoomObject("TestBody", {}, Quaternion(1, 0, 0, 0), 0));
  EXPECT_FALSE(Game().Instantiate("NoSuchTemplate", {}, Quaternion(1, 0, 0, 0), 0));
  Frame();
  // A refusal must also send nothing: the master would otherwise hold a copy by now.
  EXPECT_EQ(master.client.NetworkObjectCount(), 0u);
}

}  // namespace
}  // namespace roomstest
