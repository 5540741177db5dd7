// Finding objects and components: by name, path, tag and type, up and down the
// hierarchy, with and without inactive ones.
#include "tests/platform/core/core_fixture.h"

namespace coretest {
namespace {

using namespace engine;

// Checks lookups of objects and components by comparing the pointers they return with those the
// fixture kept. The component classes are empty and serve only as types, so that a search for
// Weapon can be seen to find Rifle and Pistol as well. One branch of the player's tree is inactive
// and holds the only Pistol, which shows whether a search skips inactive objects or was told to
// include them. List results are compared whole, so their order counts as well as their contents.
class Weapon : public Component {};
class Rifle : public Weapon {};
class Pistol : public Weapon {};
class Armor : public Component {};

// player / {hand / {gun}, holster (inactive) / {spare}}, plus a separate enemy.
class ObjectsTest : public CoreTest {
 protected:
  // The order of these declarations is the order of creation, which the list results below depend
  // on. Moving one would change the expected order or use a parent before it exists.
  GameObject* player = Make("player");
  GameObject* hand = Make("hand", &player->GetTransform());
  GameObject* gun = Make("gun", &hand->GetTransform());
  GameObject* holster = Make("holster", &player->GetTransform());
  GameObject* spare = Make("spare", &holster->GetTransform());
  GameObject* enemy = Make("enemy");
  Rifle* rifle = gun->AddComponent<Rifle>();
  Pistol* pistol = spare->AddComponent<Pistol>();
  Armor* armor = player->AddComponent<Armor>();
  Rifle* enemyRifle = enemy->AddComponent<Rifle>();
  ObjectsTest() {
    player->SetTag("Player");
    enemy->SetTag("Enemy");
    // This gives two objects the same tag, one of them under the inactive holster, so a tag search
    // must tell them apart by activity.
    spare->SetTag("Enemy");
    // Only the holster is switched off; spare is inactive through its parent, so switching the
    // holster on brings both back.
    holster->SetActive(false);
  }
};

TEST_F(ObjectsTest, FindByNameOrPathSeesActiveObjectsOnly) {
  struct FindCase {
    const char* query;
    GameObject* found;
  };
  // A bare name matches at any depth, but a path has to start at a root: "hand/gun" finds nothing
  // although hand has a child gun. A leading slash is accepted and changes nothing about that.
  for (const FindCase& c : {FindCase{"player", player}, FindCase{"gun", gun}, FindCase{"player/hand/gun", gun},
                            FindCase{"/player/hand", hand}, FindCase{"hand/gun", nullptr},
                            FindCase{"spare", nullptr}, FindCase{"player/holster/spare", nullptr},
                            FindCase{"holster", nullptr}, FindCase{"nobody", nullptr}})
    EXPECT_EQ(GameObject::Find(c.query), c.found) << c.query;
  holster->SetActive(true);
  EXPECT_EQ(GameObject::Find("player/holster/spare"), spare);
}

TEST_F(ObjectsTest, FindByTagSeesActiveObjectsOnly) {
  EXPECT_EQ(GameObject::FindWithTag("Player"), player);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Enemy"), (std::vector<GameObject*>{enemy}));
  EXPECT_EQ(GameObject::FindWithTag("Nobody"), nullptr);
  EXPECT_TRUE(gun->CompareTag("Untagged"));
  holster->SetActive(true);
  // The enemy was tagged before spare but comes second, so the list follows creation and not
  // tagging.
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Enemy"), (std::vector<GameObject*>{spare, enemy}));
}

TEST_F(ObjectsTest, DestroyedObjectsAreNotFound) {
  Destroy(enemy);
  // Destroying takes effect at the end of a frame, so one must pass before the searches stop
  // finding the object.
  Pump();
  EXPECT_EQ(GameObject::Find("enemy"), nullptr);
  EXPECT_EQ(GameObject::FindObjectsOfType<Rifle>(), (std::vector<Rifle*>{rifle}));
}

TEST_F(ObjectsTest, FindByTypeCountsDerivedClassesAndInactiveOnlyIfAsked) {
  EXPECT_EQ(GameObject::FindObjectOfType<Rifle>(), rifle);
  EXPECT_EQ(GameObject::FindObjectOfType<Pistol>(), nullptr);
  EXPECT_EQ(GameObject::FindObjectOfType<Pistol>(true), pistol);
  EXPECT_EQ(GameObject::FindObjectsOfType<Weapon>(), (std::vector<Weapon*>{rifle, enemyRifle}));
  EXPECT_EQ(GameObject::FindObjectsOfType<Weapon>(true), (std::vector<Weapon*>{rifle, pistol, enemyRifle}));
  // The three are rifle, armor and enemyRifle. The pistol is left out as inactive, and nothing the
  // engine itself attaches is counted.
  EXPECT_EQ(GameObject::FindObjectsOfType<Component>().size(), 3u);
}

TEST_F(ObjectsTest, GetComponentFindsDerivedClassesInAddOrder) {
  Pistol* second = gun->AddComponent<Pistol>();
  // Both weapons match the base class, and the one added first wins; asking for Pistol passes over
  // the rifle.
  EXPECT_EQ(gun->GetComponent<Weapon>(), rifle);
  EXPECT_EQ(gun->GetComponent<Pistol>(), second);
  EXPECT_EQ(gun->GetComponents<Weapon>(), (std::vector<Weapon*>{rifle, second}));
  EXPECT_EQ(gun->GetComponent<Armor>(), nullptr);
  // Asked of a component, the search covers the whole object it sits on, not just the component
  // itself.
  EXPECT_EQ(rifle->GetComponent<Pistol>(), second);
}

TEST_F(ObjectsTest, GetComponentAnswersFollowAddsAndDestroys) {
  // Asked before, so a remembered answer would be stale after each change.
  EXPECT_EQ(gun->GetComponent<Pistol>(), nullptr);
  // Both a miss and a hit are asked for before anything changes, so a remembered "none" is tested
  // as well as a remembered pointer.
  EXPECT_EQ(gun->GetComponent<Weapon>(), rifle);
  Pistol* second = gun->AddComponent<Pistol>();
  EXPECT_EQ(gun->GetComponent<Pistol>(), second);
  Destroy(rifle);
  EXPECT_EQ(gun->GetComponent<Weapon>(), rifle);  // still there until the frame ends
  Pump();
  // The pistol, added second, now becomes the first match, so the answer has to move on and not
  // turn null.
  EXPECT_EQ(gun->GetComponent<Weapon>(), second);
  Destroy(second);
  Pump();
  EXPECT_EQ(gun->GetComponent<Weapon>(), nullptr);
  EXPECT_EQ(gun->GetComponent<Pistol>(), nullptr);
}

TEST_F(ObjectsTest, GetComponentInChildrenSearchesSelfThenDescendants) {
  EXPECT_EQ(player->GetComponentInChildren<Armor>(), armor);
  EXPECT_EQ(player->GetComponentInChildren<Weapon>(), rifle);
  EXPECT_EQ(player->GetComponentInChildren<Pistol>(), nullptr);
  EXPECT_EQ(player->GetComponentInChildren<Pistol>(true), pistol);
  EXPECT_EQ(player->GetComponentsInChildren<Weapon>(), (std::vector<Weapon*>{rifle}));
  EXPECT_EQ(player->GetComponentsInChildren<Weapon>(true), (std::vector<Weapon*>{rifle, pistol}));
  // The armor sits on the player, above hand, and a search of the children does not look upwards.
  EXPECT_EQ(hand->GetComponentInChildren<Armor>(), nullptr);
}

TEST_F(ObjectsTest, OnAnInactiveObjectTheChildrenSearchesAgree) {
  // Asked of an inactive object itself, both forms find nothing unless told to include it.
  EXPECT_EQ(spare->GetComponentInChildren<Pistol>(), nullptr);
  // The single and the list form must follow the same rule for the starting object, or callers
  // would get different answers from the same question.
  EXPECT_TRUE(spare->GetComponentsInChildren<Pistol>().empty());
  EXPECT_EQ(spare->GetComponentInChildren<Pistol>(true), pistol);
  EXPECT_EQ(spare->GetComponentsInChildren<Pistol>(true), (std::vector<Pistol*>{pistol}));
}

TEST_F(ObjectsTest, GetComponentInParentSearchesSelfThenAncestors) {
  EXPECT_EQ(gun->GetComponentInParent<Armor>(), armor);
  EXPECT_EQ(gun->GetComponentInParent<Weapon>(), rifle);
  // The rifle sits on gun, below hand, so a search upwards misses it.
  EXPECT_EQ(hand->GetComponentInParent<Weapon>(), nullptr);
  // From an inactive object, only active ancestors count unless asked.
  EXPECT_EQ(spare->GetComponentInParent<Pistol>(), nullptr);
  EXPECT_EQ(spare->GetComponentInParent<Pistol>(true), pistol);
  // spare and holster are passed over as inactive, but the search goes on to the player, which is
  // active, and finds its armor.
  EXPECT_EQ(spare->GetComponentInParent<Armor>(), armor);
  gun->AddComponent<Armor>();
  // The two are the armor just added to gun itself and the one on the player.
  EXPECT_EQ(gun->GetComponentsInParent<Armor>().size(), 2u);
}

TEST_F(ObjectsTest, LayersStayInRange) {
  gun->SetLayer(8);
  EXPECT_EQ(gun->Layer(), 8);
  // 32 is one past the last layer, so the call logs an error and the layer stays at 8 instead of
  // being wrapped or clamped.
  gun->SetLayer(32);
  EXPECT_EQ(gun->Layer(), 8);
  EXPECT_TRUE(log.Contains("A game object can only be in one layer. The layer needs to be in the range [0...31]"));
  // The recursive form reaches the inactive holster and spare as well, while enemy, outside this
  // tree, keeps layer 0.
  player->SetLayerRecursively(5);
  for (GameObject* o : {player, hand, gun, holster, spare}) EXPECT_EQ(o->Layer(), 5) << o->Name();
  EXPECT_EQ(enemy->Layer(), 0);
}

TEST_F(ObjectsTest, InstanceIdsAreUniqueAndObjectsListInCreationOrder) {
  std::vector<std::string> names;
  // The engine's own list includes inactive objects, so holster and spare appear here without
  // being asked for.
  for (const auto& o : eng.Objects()) names.push_back(o->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"player", "hand", "gun", "holster", "spare", "enemy"}));
  EXPECT_NE(player->InstanceId(), hand->InstanceId());
}

}  // namespace
}  // namespace coretest
