/*
 * Lays skid marks by hand and through a sliding wheel, then checks the stored sections and the
 * mesh made from them. AddSkidMark returns a running number that the caller passes back as the
 * previous mark, and that is how single marks become a strip. The sections live in a ring of fixed
 * size, so a number can outlive its section. The mesh is rebuilt in a frame, which is why the
 * tests step one before reading it.
 */
#include "kit/garage/skidmark.h"

#include "garagefixture.h"
#include "kit/garage/wheeleffects.h"
#include "kit/garage/wheelskidmark.h"

namespace {

using namespace engine;
using QVX::Garage::Skidmark;

class SkidmarkTest : public GarageTest {
 protected:
  // The size is set inside Build, before the component wakes, because the ring is allocated with
  // maxMarks sections.
  Skidmark* Ring(int maxMarks = 1024) {
    Skidmark* ring = nullptr;
    Build([&] {
      ring = GameObject::Create("Skidmarks")->AddComponent<Skidmark>();
      ring->maxMarks = maxMarks;
    });
    return ring;
  }
  static Mesh* MeshOf(Skidmark* ring) { return ring->GetGameObject().GetComponent<MeshFilter>()->GetMesh(); }
};

TEST_F(SkidmarkTest, MarksJoinIntoQuadsAndCloseOnesAreSkipped) {
  Skidmark* ring = Ring();
  const Vector3 up{0, 1, 0};
  EXPECT_EQ(ring->AddSkidMark({0, 0, 0}, up, 0.5f, -2), 0);  // an unknown previous mark starts a strip
  int last = ring->AddSkidMark({0, 0, 0}, up, 2.0f, -1);
  EXPECT_EQ(last, 1);
  EXPECT_EQ(ring->skidmarks[1].intensity, 1.0f);  // clamped
  EXPECT_EQ(ring->AddSkidMark({0, 0, 0.05f}, up, 0.5f, last), last);  // closer than 0.1: the same mark
  // A negative intensity adds nothing and returns -1, which ends the strip. Neither this call nor
  // the one before used up a number, so the next mark is 2.
  EXPECT_EQ(ring->AddSkidMark({0, 0, 1}, up, -0.1f, last), -1);
  last = ring->AddSkidMark({0, 0, 1}, up, 0.5f, last);
  EXPECT_EQ(last, 2);
  const auto& s = ring->skidmarks[2];
  EXPECT_NEAR(s.pos.y, 0.02f, 1e-6f);  // raised along the normal
  EXPECT_NEAR(Vec3::Distance(s.posl, s.posr), 0.2f, 1e-5f);
  // A strip's first mark has no direction of its own until a second one follows, so it borrows the
  // left and right edges from that one.
  EXPECT_EQ(ring->skidmarks[1].posl, ring->skidmarks[1].pos + (s.posl - s.pos));  // the strip's first took the edges
  Frames(1);
  Mesh* mesh = MeshOf(ring);
  // Only mark 2 has a predecessor, so there is one quad. Vertices 0 and 1 are the edges of mark 1,
  // vertices 2 and 3 those of mark 2, and the intensity of each mark goes into the alpha.
  ASSERT_EQ(mesh->VertexCount(), 4);
  EXPECT_EQ(mesh->Triangles(), (std::vector<int>{0, 2, 1, 2, 3, 1}));
  EXPECT_EQ(mesh->Vertices()[0], ring->skidmarks[1].posl);
  EXPECT_EQ(mesh->Vertices()[3], s.posr);
  EXPECT_EQ(mesh->Colors()[0], (Color{0, 0, 0, 1.0f}));
  EXPECT_EQ(mesh->Colors()[2], (Color{0, 0, 0, 0.5f}));
  EXPECT_EQ(mesh->UV()[3], Vector2(1, 1));
  EXPECT_EQ(mesh->Tangents().size(), 4u);
}

TEST_F(SkidmarkTest, AfterTheRingIsFullTheOldestSectionsAreReusedAndTheirQuadsDropped) {
  Skidmark* ring = Ring(8);
  int last = -1;
  // The marks are 1 apart, far more than the 0.1 below which one is skipped, so each of the twenty
  // gets its own number.
  for (int i = 0; i < 20; ++i) last = ring->AddSkidMark({0, 0, static_cast<float>(i)}, {0, 1, 0}, 0.5f, last);
  EXPECT_EQ(last, 19);
  EXPECT_EQ(ring->skidmarks.size(), 8u);
  EXPECT_EQ(ring->skidmarks[19 % 8].pos.z, 19.0f);
  // A mark's slot is its number modulo 8, so 11 and 19 share slot 3. Mark 20 would go to slot 4,
  // where 12 still lies, and so 12 already counts as gone.
  EXPECT_EQ(ring->Section(11), nullptr);  // reused by mark 19
  EXPECT_EQ(ring->Section(12), nullptr);  // the next to go counts as gone
  EXPECT_NE(ring->Section(13), nullptr);
  Frames(1);
  EXPECT_EQ(MeshOf(ring)->VertexCount(), 6 * 4);  // marks 14 to 19, joined to 13 to 18
  // A strip continued from a mark that was reused starts afresh instead of reading it.
  const int fresh = ring->AddSkidMark({5, 0, 0}, {0, 1, 0}, 0.5f, 3);
  // Mark 3 shared slot 3 with 11 and 19 and is long overwritten. Joining to it would draw a quad
  // across to an unrelated mark.
  EXPECT_EQ(ring->skidmarks[static_cast<size_t>(fresh % 8)].lastIndex, -1);
}

TEST_F(SkidmarkTest, ASlidingWheelLaysMarksAndMissingPartsAreLogged) {
  // The marker makes its skid mark object from the template of this name, so it has to be
  // registered before the marker starts.
  Templates::Register("Skidmarks", [](GameObject& o) { o.AddComponent<Skidmark>(); });
  QVX::Garage::CarController* car = MakeCar("Car", {0, 0.9f, 0});
  QVX::Garage::WheelSkidmark* marker = nullptr;
  Build([&] {
    marker = car->WheelColliders[0]->GetGameObject().AddComponent<QVX::Garage::WheelSkidmark>();
    marker->skidmarksPrefab = "Skidmarks";
  });
  // This one has neither a car above it nor a template name, which brings out the messages about
  // missing parts.
  auto* orphan = GameObject::Create("Orphan")->AddComponent<QVX::Garage::WheelSkidmark>();
  Frames(4);
  EXPECT_TRUE(log_.Contains("No skidmarks object found. Skidmarks will not be drawn"));
  EXPECT_TRUE(log_.Contains("There is no parentCarController"));
  EXPECT_TRUE(log_.Contains("NOTE: There is no SkidMarkCreator, you can create them for more accuracy"));
  EXPECT_TRUE(log_.Contains("NOTE: No partycle system in skidmarkSmokePrefab found in Car"));
  ASSERT_TRUE(marker->skidmarks);
  EXPECT_EQ(marker->skidmarks->GetTransform().Parent()->Name(), "_SKIDMARKS");
  EXPECT_EQ(marker->lastSkidmark, -1);  // rolling straight
  EXPECT_FALSE(orphan->skidmarks);
  // With the controller off, nothing but the physics acts on the sideways velocity, and the wheel
  // slides at 12 m/s across its rolling direction.
  car->SetEnabled(false);
  BodyOf(car)->SetVelocity({12, 0, 0});  // sideways
  Frames(1, 0.0625f);
  EXPECT_GE(marker->lastSkidmark, 0);
  EXPECT_GT(marker->skidmarks->numMarks, 0);
}

}  // namespace
