/*
 * Checks what the combat scene puts in place as a level begins: the helicopter at its start point,
 * the player at a marker, and the trigger that raises an alert. The first two add their objects
 * through StartHud's callback, so these are present before the scene's first frame. The trigger
 * test builds its zone after the HUD is up and moves visitors into it over a few steps.
 */
#include "combat/checkaiplayeralert.h"
#include "combat/levelshandler.h"
#include "combat/setplayerposition.h"
#include "platform/physics/spherecollider.h"
#include "tests/combat/airdropfixture.h"

using namespace engine;

namespace combattest {
namespace {

class LevelStart : public AirdropFixture {
 protected:
  // Start points 0..2 at x = 10, 20, 30 and the helicopter they place.
  void StartWithPoints(int level) {
    StartHud(level, [this](UIcontrol& hud) {
      chopper_ = GameObject::Create("Chopper");
      GameObject* root = GameObject::Create("Levelshandler");
      auto* levels = root->AddComponent<Levelshandler>();
      levels->Chopperobj = chopper_;
      for (int i = 0; i < 3; ++i) {
        GameObject* point = GameObject::Create("Startpoint", &root->GetTransform());
        // Only x differs between the points, so it alone identifies the one chosen.
        point->GetTransform().SetPosition({10.0f * static_cast<float>(i + 1), 150, 170});
        levels->Alllevels.emplace_back(point);
      }
      (void)hud;
    });
  }
  // Belongs to the loaded scene and is replaced by each call of StartWithPoints.
  GameObject* chopper_ = nullptr;
};

TEST_F(LevelStart, TheHelicopterStartsAtItsLevelsPointAndPastTheLastAtTheLast) {
  struct Case {
    int level;
    float x;
    bool logged;
  };
  // Level n uses point n - 1: level 1 gives x = 10 and level 3 gives x = 30. Level 7 has no point,
  // so it falls back to the last one and logs that.
  for (const Case& c : {Case{1, 10, false}, Case{3, 30, false}, Case{7, 30, true}}) {
    SCOPED_TRACE(c.level);
    // Cleared for each case, so a message from an earlier level cannot satisfy or spoil the
    // checks.
    log_.Clear();
    StartWithPoints(c.level);
    EXPECT_FLOAT_EQ(chopper_->GetTransform().Position().x, c.x);
    EXPECT_TRUE(log_.Contains("Level " + std::to_string(c.level)));
    EXPECT_EQ(log_.ContainsPart("no start point"), c.logged);
  }
}

TEST_F(LevelStart, AMarkerPutsTheFirstPersonPlayerWhereItStands) {
  StartHud(1, [this](UIcontrol&) {
    // The player is created before the marker, so it is there to be moved when the marker runs.
    AddPlayer();
    GameObject* marker = GameObject::Create("Playerstart");
    marker->GetTransform().SetPosition({4, 2, -6});
    marker->AddComponent<Setplayerposition>();
  });
  EXPECT_EQ(playercontroller::Obj->GetTransform().Position(), (Vector3{4, 2, -6}));
}

// Answers the alert call of the trigger.
class AlertProbe : public Behaviour {
 public:
  int alerts = 0;
  // The method is registered under the name the trigger calls, which differs from its C++ name.
  static void RegisterMethods(MethodTable& t) { t.Add("Alertplayernow", &AlertProbe::Alert); }
  void Alert() { ++alerts; }
};

TEST_F(LevelStart, TheAlertTriggerCallsOnlyOnWhatComesInOnLayer10) {
  StartHud(1);
  GameObject* zone = GameObject::Create("Alertzone");
  auto* sphere = zone->AddComponent<SphereCollider>();
  sphere->SetRadius(3.0f);
  sphere->SetIsTrigger(true);
  // Trigger events need a rigidbody on one side, and the visitors have none; being kinematic keeps
  // the zone from falling.
  zone->AddComponent<Rigidbody>()->SetIsKinematic(true);
  zone->AddComponent<CheckAIplayeralert>();
  std::vector<AlertProbe*> probes;
  for (int layer : {10, 0}) {
    GameObject* visitor = GameObject::Create("Visitor");
    visitor->AddComponent<AlertProbe>();
    // The collider and its layer sit on a child while the probe sits on the parent, so the call
    // has to reach upward from the collider that entered.
    GameObject* part = GameObject::Create("Part", &visitor->GetTransform());
    part->SetLayer(layer);
    part->AddComponent<SphereCollider>()->SetRadius(0.3f);
    // At a distance of 10 the visitor is well outside the combined radii of 3.3, so the later move
    // to the origin is a real entry.
    visitor->GetTransform().SetPosition({0, 0, 10});
    probes.push_back(visitor->GetComponent<AlertProbe>());
  }
  Step(2);
  for (AlertProbe* p : probes) p->GetTransform().SetPosition({0, 0, 0});
  Step(3);
  // Three steps inside still give one alert: entering counts, staying does not.
  EXPECT_EQ(probes[0]->alerts, 1);
  EXPECT_EQ(probes[1]->alerts, 0);
}

}  // namespace
}  // namespace combattest
