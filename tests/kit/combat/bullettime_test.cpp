/*
 * Drives a hero through bullet time frame by frame and checks its power, the time scale and the
 * fixed step after each change. A toggle acts in the frame that sees the key, but the new time
 * scale first shortens the frame after it, and the expected numbers depend on that lag. The time
 * scale and the pause mode are global, so these tests end with normal speed or clear the pause
 * themselves.
 */
#include "herofixture.h"
#include "platform/input/scriptedinput.h"

using QVX::Armory::MainCharacter;

class BulletTimeTest : public HeroTest {
 protected:
  // The release is set after the frame and is seen by the next one, so run a frame between two
  // toggles.
  void ToggleWithQ() {
    Device().SetKey(engine::KeyCode::Q, true);
    Frames(1);
    Device().SetKey(engine::KeyCode::Q, false);
  }
};

// Frames of 0.125 s; in bullet time a frame is 0.0625 s of game time.
TEST_F(BulletTimeTest, DrainsAtFiftyPerGameSecondAndRefillsAtTwentyNineSecondsAfter) {
  MainCharacter* hero = MakeHero();
  Frames(1);
  ToggleWithQ();  // the frame that switches it on still runs at full time
  EXPECT_TRUE(hero->GetBulletTimeEnabled());
  // 100 - 50 * 0.125 = 93.75.
  EXPECT_FLOAT_EQ(hero->GetBulletTimePower(), 93.75f);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f);
  EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), 0.01f);
  Frames(1);
  // Now at half speed: 93.75 - 50 * 0.0625 = 90.625.
  EXPECT_FLOAT_EQ(hero->GetBulletTimePower(), 90.625f);
  ToggleWithQ();
  EXPECT_FALSE(hero->GetBulletTimeEnabled());
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
  EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), 0.02f);
  // The wait is 9 s, and the frame that switches off still runs at half speed: 9 - 0.0625 =
  // 8.9375. That frame drains nothing.
  EXPECT_FLOAT_EQ(hero->timeBeforeReloadingBulletTime, 8.9375f);
  // After 71 frames 8.9375 - 71 * 0.125 = 0.0625 s is left, so the 72nd still starts as a waiting
  // frame and the refill begins in the 73rd.
  Frames(72);  // 9 s have not yet passed at any of these frames' starts
  EXPECT_FLOAT_EQ(hero->GetBulletTimePower(), 90.625f);
  Frames(1);
  // 90.625 + 20 * 0.125 = 93.125.
  EXPECT_FLOAT_EQ(hero->GetBulletTimePower(), 93.125f);
  // Three more steps of 2.5 would reach 100.625, so this needs the cap.
  Frames(3);
  EXPECT_FLOAT_EQ(hero->GetBulletTimePower(), 100.0f) << "held at full";
}

TEST_F(BulletTimeTest, NoEnergyOrDeathSwitchesItOffInTheSameFrame) {
  struct Case {
    const char* what;
    float power;
    bool dead;
  };
  const Case cases[] = {{"empty", 0.0f, false}, {"below empty", -3.0f, false}, {"dead", 100.0f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MainCharacter* hero = MakeHero(c.what);
    Frames(1);
    hero->bulletTimePower = c.power;
    if (c.dead) hero->GoToDeadState("test");
    ToggleWithQ();
    EXPECT_FALSE(hero->GetBulletTimeEnabled());
    EXPECT_GE(hero->GetBulletTimePower(), 0.0f);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), 0.02f);
    // The old hero must be gone before the next case, or two heroes would answer the same key.
    engine::Destroy(&hero->GetGameObject());
    Frames(1);
  }
}

TEST_F(BulletTimeTest, TheVirtualButtonTogglesOnRelease) {
  MainCharacter* hero = MakeHero();
  auto script = std::make_unique<engine::ScriptedInput>();
  // The script goes by absolute frame numbers, so they are counted from the current frame.
  const uint64_t next = engine::Time::FrameCount() + 1;
  script->AtFrame(next).ButtonDown("BulletTime").AtFrame(next + 1).ButtonUp("BulletTime");
  engine_.Service<engine::InputSystem>().SetDriver(std::move(script));
  Frames(1);
  EXPECT_FALSE(hero->GetBulletTimeEnabled());
  Frames(1);
  EXPECT_TRUE(hero->GetBulletTimeEnabled());
}

TEST_F(BulletTimeTest, DyingInBulletTimeEndsIt) {
  MainCharacter* hero = MakeHero();
  Frames(1);
  ToggleWithQ();
  ASSERT_TRUE(hero->GetBulletTimeEnabled());
  hero->ReceiveAttack(500.0f, "test");
  Frames(1);
  EXPECT_FALSE(hero->GetBulletTimeEnabled());
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(BulletTimeTest, WhilePausedTimeStandsAndNothingMoves) {
  MainCharacter* hero = MakeHero();
  Frames(1);
  ToggleWithQ();
  // Taken after the toggle, so any drain during the pause would show as a difference.
  const float power = hero->GetBulletTimePower();
  QVX::Generic::GenericSceneConfiguration::PAUSE_MODE = true;
  Frames(3);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
  EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), 0.0f);
  EXPECT_FLOAT_EQ(hero->GetBulletTimePower(), power);
  EXPECT_TRUE(hero->GetBulletTimeEnabled());
  QVX::Generic::GenericSceneConfiguration::PAUSE_MODE = false;
  Frames(1);  // the first frame after the pause asks for bullet time again
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f);
  EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), 0.01f);
}
