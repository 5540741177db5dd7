/*
 * Runs competing time scale requests through whole engine frames and checks which scale and fixed
 * step end up in engine::Time. TimeWriter components file their requests from Update, and the
 * result is read after the frame has ended, because nothing is applied before then. One test
 * builds its own engines to compare creation orders, while the others use the fixture's engine.
 */
#include "kit/foundations/timescalearbiter.h"

#include "kitfixture.h"

using QVX::Basics::TimeScaleArbiter;

namespace {
// Asks for a time scale in its Update, like the hero or a slow-motion zone.
class TimeWriter : public engine::Behaviour {
 public:
  float scale = 1.0f;
  float step = 0.02f;
  bool active = true;
  void Update() override {
    // Switching active off keeps the writer in the scene but silent, which gives a frame with no
    // request at all.
    if (active) TimeScaleArbiter::Request(scale, step);
  }
};
}  // namespace

class TimeScaleArbiterTest : public KitTest {
 protected:
  TimeWriter* Writer(float scale, float step) {
    auto* w = engine::GameObject::Create("Writer")->AddComponent<TimeWriter>();
    w->scale = scale;
    w->step = step;
    return w;
  }
};

TEST_F(TimeScaleArbiterTest, SmallestScaleWinsWhateverTheUpdateOrder) {
  struct Case {
    float first, second, scale, step;
  };
  // Normal time, bullet time, a slow-motion zone, pause: in both creation orders.
  const Case cases[] = {{1.0f, 0.5f, 0.5f, 0.01f}, {0.5f, 1.0f, 0.5f, 0.01f}, {0.2f, 1.0f, 0.2f, 0.02f},
                        {1.0f, 0.2f, 0.2f, 0.02f}, {0.0f, 0.2f, 0.0f, 0.0f},  {0.2f, 0.0f, 0.0f, 0.0f}};
  // Ties a step to each scale, so a mismatched pair would show that scale and step came from
  // different requests.
  auto stepOf = [](float scale) { return scale == 0.5f ? 0.01f : scale == 0.0f ? 0.0f : 0.02f; };
  for (const auto& c : cases) {
    engine::Engine fresh;
    fresh.BeginBuild();
    auto* a = engine::GameObject::Create("A")->AddComponent<TimeWriter>();
    a->scale = c.first;
    a->step = stepOf(c.first);
    auto* b = engine::GameObject::Create("B")->AddComponent<TimeWriter>();
    b->scale = c.second;
    b->step = stepOf(c.second);
    fresh.EndBuild();
    fresh.Step(0.125f);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), c.scale) << c.first << " vs " << c.second;
    EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), c.step) << c.first << " vs " << c.second;
  }
}

TEST_F(TimeScaleArbiterTest, AppliesAtTheEndOfTheFrameForTheNextOne) {
  Writer(0.5f, 0.01f);
  // Adding the writer requests nothing yet, since its Update has not run.
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f);
  EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), 0.01f);
  Frames(1);
  // 0.125 s of real time * 0.5 = 0.0625 s.
  EXPECT_FLOAT_EQ(engine::Time::DeltaTime(), 0.0625f) << "the frame after the request runs at half speed";
}

TEST_F(TimeScaleArbiterTest, FrameWithoutRequestsLeavesTimeAlone) {
  TimeWriter* w = Writer(0.2f, 0.02f);
  Frames(1);
  w->active = false;
  // 0.75 is neither the old request of 0.2 nor the normal 1.0, so reapplying the one or resetting
  // to the other would fail.
  engine::Time::SetTimeScale(0.75f);
  Frames(3);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.75f);
}

TEST_F(TimeScaleArbiterTest, EqualScalesTakeTheSmallerStep) {
  Writer(1.0f, 0.02f);
  // The smaller step comes second, so letting the first request win would leave 0.02.
  Writer(1.0f, 0.01f);
  Frames(1);
  EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), 0.01f);
}
