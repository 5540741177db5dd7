/*
 * Checks that a zone gathers the safe zones under its safeZone object when it wakes and later
 * picks among them by weight. The Zone helper builds the whole hierarchy before waking, because
 * the collection happens then and the hook must already see its result. Seeding the random
 * generator makes the picking tests repeatable.
 */
#include "kit/foundations/genericscaryzone.h"

#include "kitfixture.h"
#include "platform/render/meshrenderer.h"

using engine::GameObject;
using QVX::Generic::GenericSafeZone;
using QVX::Generic::GenericScaryZone;

namespace {
class RecordingZone : public GenericScaryZone {
 public:
  size_t seenAtHook = 0;
  // Stores the count seen inside the hook, since a check after waking could not tell which came
  // first.
  void AwakeExtended() override { seenAtHook = safeZonesList.size(); }
};
}  // namespace

class ScaryZoneTest : public KitTest {
 protected:
  RecordingZone* Zone(const std::vector<float>& probabilities, bool hide = false) {
    RecordingZone* zone = nullptr;
    // Children, weights and the hide flag are all in place before the zone wakes; a safe zone
    // added afterwards would miss the collection.
    Build([&] {
      GameObject* safe = GameObject::Create("SafeZones");
      for (size_t i = 0; i < probabilities.size(); ++i) {
        auto* s = GameObject::Create("Safe" + std::to_string(i), &safe->GetTransform())->AddComponent<GenericSafeZone>();
        s->probability = probabilities[i];
      }
      GameObject::Create("Plain", &safe->GetTransform());  // no safe zone on it: skipped
      GameObject* o = GameObject::Create("Zone");
      o->AddComponent<engine::MeshRenderer>();
      zone = o->AddComponent<RecordingZone>();
      zone->safeZone.Reset(safe);
      zone->hideRendererIfExists = hide;
    });
    return zone;
  }
};

TEST_F(ScaryZoneTest, SafeZonesAreCollectedBeforeAwakeExtended) {
  RecordingZone* zone = Zone({30, 70});
  EXPECT_EQ(zone->seenAtHook, 2u);
  EXPECT_FLOAT_EQ(zone->safeZoneTotalProbability, 100.0f);
  EXPECT_TRUE(zone->GetGameObject().GetComponent<engine::MeshRenderer>()->Enabled());
  // A second zone with no safe zones and the flag set shows that hiding the renderer does not
  // depend on having any.
  EXPECT_FALSE(Zone({}, true)->GetGameObject().GetComponent<engine::MeshRenderer>()->Enabled());
}

TEST_F(ScaryZoneTest, WithoutSafeZonesItAnswersItsOwnSafeZone) {
  RecordingZone* zone = Zone({});
  // With nothing to choose from, the answer falls back to the parent object's transform and not to
  // null.
  EXPECT_EQ(zone->GetSafeZone(), &zone->safeZone->GetTransform());
}

TEST_F(ScaryZoneTest, ZeroProbabilityIsNeverPicked) {
  engine::Random::InitState(3);
  RecordingZone* zone = Zone({0, 100});
  engine::Transform* second = &zone->safeZone->GetTransform().Find("Safe1")->GetGameObject().GetTransform();
  for (int i = 0; i < 200; ++i) {
    engine::Transform* pick = zone->GetSafeZone();
    // The fallback to the parent is accepted as well; what must not appear in 200 picks is Safe0,
    // whose weight is 0.
    EXPECT_TRUE(pick == second || pick == &zone->safeZone->GetTransform()) << pick->Name();
  }
}

TEST_F(ScaryZoneTest, PicksFollowTheWeights) {
  engine::Random::InitState(11);
  RecordingZone* zone = Zone({25, 75});
  int first = 0;
  for (int i = 0; i < 2000; ++i)
    if (zone->GetSafeZone()->Name() == "Safe0") ++first;
  // A weight of 25 out of 100 gives about 500 of 2000 picks; the bounds leave 100 on either side
  // for chance.
  EXPECT_GT(first, 400);
  EXPECT_LT(first, 600);
}
