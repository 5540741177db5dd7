/*
 * Tests the life cycle of a hero: loading on the first frame, taking hits, falling, dying, coming
 * back, and the control of time, torch and pointer. Most tests build a hero, run one frame so that
 * he finds his parts and enters the static list, then call a method and step on to see its timers
 * run out. Only a hero without AI is published as Singleton; soldiers and partners are just in the
 * list. A frame is 0.125 s, so the limits are checked one frame before and after.
 */
#include "kit/combat/maincharacter.h"

#include "herofixture.h"
#include "platform/input/cursor.h"
#include "kit/foundations/basicfunctions.h"
#include "platform/animation/animation.h"
#include "platform/audio/audiosystem.h"
#include "platform/input/scriptedinput.h"

using engine::Vector3;
using QVX::Armory::MainCharacter;
using QVX::Generic::GenericSceneConfiguration;
using AI = QVX::Generic::GenericMainCharacter::cAIType;

TEST_F(HeroTest, FirstFrameSetsUpAndPublishes) {
  MainCharacter* hero = MakeHero();
  // Building alone loads nothing. Base position, camera position and list entry are set in the
  // first frame, so tests run one before they rely on them.
  EXPECT_TRUE(hero->needsToBeLoaded);
  Frames(1);
  EXPECT_FALSE(hero->needsToBeLoaded);
  EXPECT_EQ(MainCharacter::Singleton.Get(), hero);
  ASSERT_EQ(MainCharacter::MainCharacterList().size(), 1u);
  EXPECT_EQ(hero->basePosition, Vector3(3, 1, -2));
  EXPECT_EQ(hero->cameraBasePosition, Vector3(0, 0.8f, 0));
  EXPECT_NE(engine::GameObject::Find("_MISILS"), nullptr);
  EXPECT_TRUE(hero->GetCameraInZeroPosition());
  EXPECT_FALSE(hero->ThirdPersonCameraEnabled());
}

TEST_F(HeroTest, MissingPartIsReportedAndSwitchesTheHeroOffUnpublished) {
  MainCharacter* soldier = MakeHero("Soldier", AI::enemy);
  // Lacks one required part. He is switched off and kept out of both the list and Singleton, while
  // the soldier built beside him is listed as usual.
  MainCharacter* hero = MakeHero("MainCharacter", AI::noAI, "WeapongLight");
  Frames(1);
  EXPECT_TRUE(log_.Contains("WARNING: you need a child named \"WeapongLight\" below the MainCharacter MainCharacter"));
  EXPECT_FALSE(hero->GetGameObject().ActiveSelf());
  EXPECT_FALSE(MainCharacter::Singleton) << "a broken hero is nobody's player";
  const auto list = MainCharacter::MainCharacterList();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].Get(), soldier);
}

TEST_F(HeroTest, TheWeaponClipPlayerIsMainMeshsElseTheHerosOwn) {
  struct Case {
    bool onMesh, onHero;
    const char* expected;  // the object whose clip player is taken
  };
  const Case cases[] = {{true, true, "MainMesh"}, {false, true, "Hero"}, {true, false, "MainMesh"}, {false, false, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("mesh ") + (c.onMesh ? "yes" : "no") + ", hero " + (c.onHero ? "yes" : "no"));
    MainCharacter* hero = MakeHero("Hero");
    // Added after the build but before the first frame, which is when the hero chooses his clip
    // player.
    if (c.onHero) hero->GetGameObject().AddComponent<engine::Animation>();
    if (c.onMesh)
      QVX::Basics::BasicFunctions::GetGameObjectInChildsByName(&hero->GetTransform(), "MainMesh")
          ->AddComponent<engine::Animation>();
    Frames(1);
    engine::Animation* clips = hero->weaponAnimation.Get();
    EXPECT_EQ(clips ? clips->GetGameObject().Name() : std::string(), c.expected);
    // Removes the hero at once so that the next case finds no older hero of the same name.
    engine::DestroyImmediate(&hero->GetGameObject());
  }
}

TEST_F(HeroTest, GracePeriodAfterEachCountedAttack) {
  // Frames of 0.125 s between two attacks of 10, and whether the second counts.
  struct Case {
    int frames;
    bool counts;
  };
  // A counted attack starts 0.5 s of immunity. Three frames leave 0.125 s of it, so life stays at
  // 90; four use it up exactly and the second attack counts, giving 80.
  const Case cases[] = {{0, false}, {2, false}, {3, false}, {4, true}, {5, true}};
  for (const auto& c : cases) {
    MainCharacter* hero = MakeHero("Hero" + std::to_string(c.frames));
    Frames(1);
    hero->ReceiveAttack(10.0f, "first");
    Frames(c.frames);
    hero->ReceiveAttack(10.0f, "second");
    EXPECT_FLOAT_EQ(hero->GetLife(), c.counts ? 80.0f : 90.0f) << c.frames << " frames apart";
    engine::Destroy(&hero->GetGameObject());
    Frames(1);
  }
}

TEST_F(HeroTest, AttackThatEmptiesLifeKillsOnce) {
  MainCharacter* hero = MakeHero();
  Frames(1);
  // 10 - 25 would be -15, but life stops at 0.
  hero->SetLife(10.0f);
  hero->ReceiveAttack(25.0f, "Bullet");
  EXPECT_TRUE(hero->GetDeadState());
  EXPECT_FLOAT_EQ(hero->GetLife(), 0.0f);
  EXPECT_TRUE(log_.Contains("WeAreDead in ReceiveAttack in Bullet in position (3.00, 1.00, -2.00)"));
  // 1 s, well past the 0.5 s of immunity, so what stops the next attack is the dead state and not
  // the timer.
  Frames(8);
  hero->ReceiveAttack(25.0f, "Again");
  hero->GoToDeadState("Again");
  EXPECT_FLOAT_EQ(hero->GetLife(), 0.0f);
  EXPECT_EQ(log_.Count("WeAreDead in Again in position (3.00, 1.00, -2.00)"), 0);
  EXPECT_EQ(engine_.Service<engine::AudioSystem>().PlayedCount("dead"), 1);
  EXPECT_EQ(engine_.Service<engine::AudioSystem>().PlayedCount("hit"), 1);
}

TEST_F(HeroTest, FallDeathHappensOnLandingAfterMoreThanTwoSeconds) {
  struct Case {
    int framesInAir;  // of 0.125 s
    bool dies;
  };
  // 16 frames are exactly 2 s and still survivable; 17 make 2.125 s and are deadly.
  const Case cases[] = {{8, false}, {16, false}, {17, true}, {20, true}};
  for (const auto& c : cases) {
    MainCharacter* hero = MakeHero("Faller" + std::to_string(c.framesInAir));
    // ground_ is overwritten by the next MakeHero, so this case keeps its own pointer.
    ScriptedGround* ground = ground_;
    ground->grounded = false;
    Frames(c.framesInAir);
    EXPECT_FALSE(hero->GetDeadState()) << "never dies in the air";
    EXPECT_EQ(hero->GetFalling(), c.dies) << c.framesInAir;
    ground->grounded = true;
    Frames(1);
    EXPECT_EQ(hero->GetDeadState(), c.dies) << c.framesInAir << " frames in the air";
    EXPECT_FLOAT_EQ(hero->notGroundedCounter, 0.0f);
    engine::Destroy(&hero->GetGameObject());
    Frames(1);
  }
  // The fall kills through ReceiveAttack, so the immunity after a hit applies to it as well.
  EXPECT_TRUE(log_.ContainsPart("WeAreDead in ReceiveAttack in UpdateProtections in position"));
}

TEST_F(HeroTest, HitJustBeforeLandingSavesTheHero) {
  MainCharacter* hero = MakeHero();
  ground_->grounded = false;
  // 2.5 s in the air, enough to die on landing.
  Frames(20);
  hero->ReceiveAttack(5.0f, "graze");  // 0.5 s of immunity
  Frames(1);
  ground_->grounded = true;
  // The landing comes 0.25 s after the graze, inside the 0.5 s of immunity, so the fall's damage
  // is ignored. The air counter is cleared anyway, so the fall cannot kill him later.
  Frames(1);
  EXPECT_FALSE(hero->GetDeadState());
  EXPECT_FLOAT_EQ(hero->GetLife(), 95.0f);
  EXPECT_FLOAT_EQ(hero->notGroundedCounter, 0.0f);
}

TEST_F(HeroTest, AISoldierDiesOnLandingToo) {
  MainCharacter* soldier = MakeHero("Soldier", AI::enemy);
  ground_->grounded = false;
  Frames(18);
  ground_->grounded = true;
  Frames(1);
  EXPECT_TRUE(soldier->GetDeadState());
  // The log text differs from the player's: a soldier's death is reported as an enemy's.
  EXPECT_TRUE(log_.ContainsPart("Enemy died ReceiveAttack in UpdateProtections in position"));
  EXPECT_FALSE(MainCharacter::Singleton) << "an AI soldier is never the player's hero";
}

TEST_F(HeroTest, ThePointerIsHiddenAndHeldUnlessTheSceneFreesIt) {
  MainCharacter* hero = MakeHero();
  Frames(2);
  EXPECT_FALSE(engine::Cursor::Visible());
  EXPECT_EQ(engine::Cursor::LockState(), engine::CursorLockMode::Locked);
  // The flag is read every frame, so the pointer is freed in the next one without a reload.
  hero->cursorEnabledInEditorMode = true;
  Frames(1);
  EXPECT_TRUE(engine::Cursor::Visible());
  EXPECT_EQ(engine::Cursor::LockState(), engine::CursorLockMode::None);
}

TEST_F(HeroTest, LifeIsRestoredUpToTheCap) {
  MainCharacter* hero = MakeHero();
  auto* hud = MakeHud();
  Frames(1);
  hero->SetLife(90.0f);
  // 90 + 30 is cut to 100.
  hero->AddLife(30.0f);
  EXPECT_FLOAT_EQ(hero->GetLife(), 100.0f);
  EXPECT_EQ(MessageOf(*hud), "LIFE RESTORED!");
  EXPECT_FLOAT_EQ(hud->basicMessageCounter, 2.0f);
  hero->GoToDeadState("test");
  // Dying by GoToDeadState is separate from the life value, so life is emptied by hand before it
  // is refilled.
  hero->SetLife(0.0f);
  hero->AddLife(40.0f);
  EXPECT_FLOAT_EQ(hero->GetLife(), 40.0f);
  EXPECT_TRUE(hero->GetDeadState()) << "life alone does not revive";
  hero->Resurrect("mission");
  EXPECT_FALSE(hero->GetDeadState());
  EXPECT_FLOAT_EQ(hero->GetLife(), 100.0f);
  EXPECT_TRUE(log_.Contains("Resurrect in mission"));
}

TEST_F(HeroTest, HitStartsTheFlashAndTheTremor) {
  MainCharacter* hero = MakeHero();
  auto* hud = MakeHud();
  Frames(1);
  engine::Transform& container = hero->PlayerContainer->GetTransform();
  // Kept so that the end can be compared exactly: the tremor must return the container to this
  // position and not leave a small offset after each hit.
  const Vector3 rest = container.LocalPosition();
  hero->ReceiveAttack(1.0f, "test");
  EXPECT_FLOAT_EQ(hud->StrokeBG->GetFading(), 1.0f);
  Frames(1);
  EXPECT_NE(container.LocalPosition(), rest) << "shaken";
  // 5 s, long enough for the tremor to finish.
  Frames(40);
  EXPECT_EQ(container.LocalPosition(), rest) << "still again once the tremor ends";
}

TEST_F(HeroTest, SendBackToBaseWaitsOneSecond) {
  MainCharacter* hero = MakeHero();
  auto* hud = MakeHud();
  Frames(8);  // the counter started at 1 and is now exactly 0: still refused
  hero->GetTransform().SetPosition({50, 1, 50});
  hero->ReposionatePlayerToBase("early");
  // The call is logged even when it is refused, so the position is what tells whether the hero
  // moved.
  EXPECT_TRUE(log_.Contains("ReposionatePlayerToBase in early"));
  EXPECT_EQ(hero->GetTransform().Position(), Vector3(50, 1, 50));
  // Brings the counter below 0, and only then is the hero moved.
  Frames(1);
  hero->ReposionatePlayerToBase("late");
  EXPECT_EQ(hero->GetTransform().Position(), Vector3(3, 1, -2));
  EXPECT_EQ(MessageOf(*hud), "REPOSIONATED!");
  hero->GetTransform().SetPosition({50, 1, 50});
  // Starts the waiting time again. The four frames below are only 0.5 s of it, so the next call is
  // refused.
  hero->RepositionatePlayerDisabledThisFrame();
  Frames(4);
  hero->ReposionatePlayerToBase("after leaving a vehicle");
  EXPECT_EQ(hero->GetTransform().Position(), Vector3(50, 1, 50));
}

TEST_F(HeroTest, DeathCameraDropsAndRollsThenComesBack) {
  MainCharacter* hero = MakeHero();
  Frames(1);
  hero->GoToDeadState("test");
  // The camera sinks 0.5 a frame, and the fourth step would reach -2 but stops at -1.61. The roll
  // grows by 20 a frame and ends at 80.
  const float drops[] = {-0.5f, -1.0f, -1.5f, -1.61f};
  const float rolls[] = {20.0f, 40.0f, 60.0f, 80.0f};
  for (int i = 0; i < 4; ++i) {
    Frames(1);
    EXPECT_FLOAT_EQ(hero->cameraYOffset, drops[i]) << i;
    EXPECT_FLOAT_EQ(hero->cameraRotation, rolls[i]) << i;
  }
  Frames(3);
  EXPECT_FLOAT_EQ(hero->cameraYOffset, -1.61f);
  EXPECT_FLOAT_EQ(hero->cameraRotation, 80.0f);
  engine::Transform& camera = hero->FirstPersonCamera->GetTransform();
  EXPECT_NEAR(camera.LocalPosition().y, 0.8f - 1.61f, 1e-5f);
  const float roll = engine::Vec3::SignedAngle(engine::Vec3::Up(), camera.LocalRotation() * engine::Vec3::Up(),
                                               engine::Vec3::Forward());
  EXPECT_NEAR(std::abs(roll), 80.0f, 1e-3f);
  // cameraRotation holds only the size of the roll. cameraRotationSign, drawn at death, gives the
  // side, so the view may end at 80 or -80.
  EXPECT_NEAR(roll, 80.0f * static_cast<float>(hero->cameraRotationSign), 1e-3f);
  EXPECT_FALSE(hero->GetCameraInZeroPosition());
  // Body switches are off while dead.
  EXPECT_FALSE(hero->FirstPersonController()->Enabled());
  EXPECT_FALSE(hero->CharacterRigidBody->ActiveSelf());

  hero->Resurrect("test");
  Frames(1);
  EXPECT_TRUE(hero->FirstPersonController()->Enabled());
  EXPECT_TRUE(hero->CharacterRigidBody->ActiveSelf());
  // With the frame above this makes four, as many as the way down took, and offset and roll must
  // end at exactly 0.
  Frames(3);
  EXPECT_FLOAT_EQ(hero->cameraYOffset, 0.0f);
  EXPECT_FLOAT_EQ(hero->cameraRotation, 0.0f);
  EXPECT_TRUE(hero->GetCameraInZeroPosition());
  EXPECT_NEAR(camera.LocalPosition().y, 0.8f, 1e-5f) << "the view is carried back home";
  EXPECT_NEAR(engine::Quat::Angle(camera.LocalRotation(), engine::Quat::Identity()), 0.0f, 1e-3f);
}

TEST_F(HeroTest, DeathRollSideIsDrawnFromTheSeed) {
  // The names carry the run's prefix because the heroes of the first run stay in the scene during
  // the second. They keep updating, so a random number drawn by a dead hero each frame would shift
  // the sequence and the two runs would differ.
  auto sides = [&](const std::string& run) {
    engine::Random::InitState(11);
    std::string drawn;
    for (int i = 0; i < 40; ++i) {
      MainCharacter* hero = MakeHero(run + std::to_string(i));
      Frames(1);
      hero->GoToDeadState("test");
      drawn += hero->cameraRotationSign < 0 ? 'L' : 'R';
    }
    return drawn;
  };
  const std::string first = sides("A");
  EXPECT_NE(first.find('L'), std::string::npos);
  EXPECT_NE(first.find('R'), std::string::npos);
  EXPECT_EQ(sides("B"), first) << "the same seed rolls the same sides";
}

TEST_F(HeroTest, PlayerHeroAsksForNormalTimeEveryFrame) {
  MakeHero();
  Frames(1);
  engine::Time::SetTimeScale(0.3f);
  // The hero writes the time scale anew each frame, so a value set from outside lasts only until
  // his next update.
  Frames(1);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
  EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), 0.02f);
}

TEST_F(HeroTest, PauseFreezesTimeAndSkipsEverythingButTheInputCopy) {
  MainCharacter* hero = MakeHero();
  Frames(1);
  const bool light = hero->GetSpotLightState();
  GenericSceneConfiguration::PAUSE_MODE = true;
  hero->automaticForwardMovement = true;
  hero->ReceiveAttack(1.0f, "before pause");
  // Taken right after the hit, while the timer still holds its start value, to show later that
  // pausing stops it.
  const float grace = hero->timerBetweenReceivedAttacks;
  Device().SetKey(engine::KeyCode::E, true);  // the torch key
  Frames(1);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
  EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), 0.0f);
  EXPECT_EQ(hero->GetSpotLightState(), light) << "no torch while paused";
  EXPECT_TRUE(hero->FirstPersonController()->automaticForwardMovement) << "input flags still copied";
  Device().SetKey(engine::KeyCode::E, false);
  Frames(5);
  EXPECT_FLOAT_EQ(hero->timerBetweenReceivedAttacks, grace) << "timers stand still";
  // Scale and physics step were both 0 while paused; the next frame has to restore both, or
  // physics would stand still.
  GenericSceneConfiguration::PAUSE_MODE = false;
  Frames(1);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
  EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), 0.02f);
}

TEST_F(HeroTest, TorchTogglesOnTheKeyAndTheVirtualButton) {
  MainCharacter* hero = MakeHero();
  Frames(1);
  const bool start = hero->GetSpotLightState();
  Device().SetKey(engine::KeyCode::E, true);
  Frames(1);
  EXPECT_NE(hero->GetSpotLightState(), start);
  Device().SetKey(engine::KeyCode::E, false);
  // Releasing the key must not toggle the torch either; the key acts on being pressed, the virtual
  // button below on being released.
  Frames(1);
  EXPECT_NE(hero->GetSpotLightState(), start) << "held keys toggle once";
  auto script = std::make_unique<engine::ScriptedInput>();
  // The script works with absolute frame numbers, so it is set relative to the current count:
  // press in the next frame, release in the one after.
  const uint64_t next = engine::Time::FrameCount() + 1;
  script->AtFrame(next).ButtonDown("SpotLight").AtFrame(next + 1).ButtonUp("SpotLight");
  engine_.Service<engine::InputSystem>().SetDriver(std::move(script));
  Frames(1);
  EXPECT_NE(hero->GetSpotLightState(), start) << "pressing the button does not toggle";
  Frames(1);
  EXPECT_EQ(hero->GetSpotLightState(), start) << "released button toggles back";
}

TEST_F(HeroTest, BulletTimeSlowsTimeUntilItsEnergyIsGone) {
  MainCharacter* hero = MakeHero();
  Frames(1);
  Device().SetKey(engine::KeyCode::Q, true);
  Frames(1);
  Device().SetKey(engine::KeyCode::Q, false);
  EXPECT_TRUE(hero->GetBulletTimeEnabled());
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f);
  // The physics step shrinks with the time scale, 0.02 * 0.5 = 0.01, which keeps the number of
  // steps per real second the same.
  EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), 0.01f);
  // 40 frames are 5 s of real time and 2.5 s at half speed, so the energy is gone before the
  // checks.
  Frames(40);  // 2 s of scaled time burn the full energy
  EXPECT_FALSE(hero->GetBulletTimeEnabled());
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
  EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), 0.02f);
}

TEST_F(HeroTest, DestroyingOneHeroKeepsTheOthers) {
  MainCharacter* player = MakeHero("Player");
  MainCharacter* soldier = MakeHero("Soldier", AI::enemy);
  MainCharacter* partner = MakeHero("Partner", AI::partner);
  Frames(1);
  ASSERT_EQ(MainCharacter::MainCharacterList().size(), 3u);
  engine::Destroy(&soldier->GetGameObject());
  Frames(1);
  const auto& list = MainCharacter::MainCharacterList();
  // Removing the middle entry must keep the order of the others.
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].Get(), player);
  EXPECT_EQ(list[1].Get(), partner);
  EXPECT_EQ(MainCharacter::Singleton.Get(), player) << "the player's hero stays published";
  engine::Destroy(&player->GetGameObject());
  Frames(1);
  // The partner remains in the list but does not take the player's place.
  EXPECT_FALSE(MainCharacter::Singleton);
  EXPECT_EQ(MainCharacter::MainCharacterList().size(), 1u);
}

// Explosions walk the list and may end every hero they reach.
TEST_F(HeroTest, WalkingTheListWhileHeroesGoReachesEveryOne) {
  std::vector<MainCharacter*> heroes;
  for (const char* name : {"A", "B", "C"}) heroes.push_back(MakeHero(name, AI::enemy));
  Frames(1);
  std::vector<MainCharacter*> reached;
  // The list must stay walkable while DestroyImmediate takes heroes off it. A plain index walk
  // over a shrinking list would skip B after A had gone.
  for (const auto& h : MainCharacter::MainCharacterList()) {
    reached.push_back(h.Get());
    if (h) engine::DestroyImmediate(&h->GetGameObject());
  }
  // The heroes are gone by now, so the pointers are only compared and never followed.
  EXPECT_EQ(reached, heroes);
  EXPECT_TRUE(MainCharacter::MainCharacterList().empty());
}

TEST_F(HeroTest, RecentShotFlagLastsTwoSeconds) {
  MainCharacter* hero = MakeHero();
  Frames(1);
  hero->lastTimeShootCounter = 2.0f;
  // 15 frames are 1.875 s, which leaves 0.125 s on the counter. One more brings it to exactly 0,
  // and that no longer counts as recent.
  Frames(15);
  EXPECT_TRUE(hero->GetHaveRecenltyShooteed());
  Frames(1);
  EXPECT_FALSE(hero->GetHaveRecenltyShooteed());
}
