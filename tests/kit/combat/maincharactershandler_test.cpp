// The hero switcher and the footstep sound.
#include <gtest/gtest.h>

#include <vector>

#include "armoryfixture.h"
#include "kit/combat/maincharactershandler.h"
#include "kit/combat/playermovementsound.h"
#include "platform/audio/audiosource.h"
#include "platform/input/keycode.h"
#include "platform/input/virtualinput.h"

namespace {

using QVX::Armory::MainCharacter;
using QVX::Armory::MainCharactersHandler;

// Releases the switch button in its frame, ahead of the switcher (made before it).
class ButtonReleaser : public engine::Behaviour {
 public:
  // A test raises this between frames, and the next Update clears it, so one request releases the
  // button once.
  bool release = false;
  void Update() override {
    if (release) engine::VirtualInput::SetButtonUp(MainCharactersHandler::CHANGE_BUTTON);
    release = false;
  }
};

// Builds the heroes and the switcher and reads back which hero is active. Tests compare that with
// the expected pattern, with the hero held in Singleton, and with the weapon, cartridges and life
// the hidden heroes carry.
class SwitcherTest : public ArmoryTest {
 protected:
  // Three armed heroes, not yet started, and the switcher that lists them.
  void MakeHeroes() {
    const std::vector<WeaponSetup> weapons = {{"Pistol", WeaponType::basicGun, 12}, {"AK", WeaponType::rifle, 30}};
    for (const WeaponSetup& setup : weapons) RegisterWeapon(setup);
    for (const char* name : {"HeroA", "HeroB", "HeroC"}) {
      MainCharacter* hero = MakeHero(name);
      for (const WeaponSetup& setup : weapons) hero->weaponTemplateList.push_back({setup.name});
      hero->genericBullet = {"TestBullet"};
      hero->genericGrenade = {"TestGrenade"};
      hero->genericMisil = {"TestMisil"};
      heroes_.push_back(hero);
    }
    engine_.BeginBuild();
    releaser_ = engine::GameObject::Create("Releaser")->AddComponent<ButtonReleaser>();
    switcher_ = engine::GameObject::Create("Switcher")->AddComponent<MainCharactersHandler>();
    // The switcher gets the heroes in the order of heroes_, so an index means the same hero in
    // both.
    for (MainCharacter* hero : heroes_) switcher_->MainCharactersList.emplace_back(hero);
    engine_.EndBuild();
    // The first frame starts the switcher, which leaves only the first listed hero active.
    Frames(1);
  }
  // The key is held for one frame and up for the next, so a following call counts as a new press
  // and not as a key still held.
  void PressC() {
    Device().SetKey(engine::KeyCode::C, true);
    Frames(1);
    Device().SetKey(engine::KeyCode::C, false);
    Frames(1);
  }
  std::vector<bool> Active() const {
    std::vector<bool> active;
    for (MainCharacter* hero : heroes_) active.push_back(hero->GetGameObject().ActiveSelf());
    return active;
  }

  std::vector<MainCharacter*> heroes_;
  MainCharactersHandler* switcher_ = nullptr;
  ButtonReleaser* releaser_ = nullptr;
};

TEST_F(SwitcherTest, ThreePressesOfCReturnToTheFirstHeroEachAtThePreviousSpot) {
  MakeHeroes();
  EXPECT_EQ(Active(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(MainCharacter::Singleton.Get(), heroes_[0]) << "the first listed hero is played";
  const std::vector<std::vector<bool>> expected = {{false, true, false}, {false, false, true}, {true, false, false}};
  for (int press = 0; press < 3; ++press) {
    // The spots differ by 10 along x (0, 10, 20), so a hero appearing at its own old place or at
    // an earlier spot is noticed.
    const engine::Vector3 spot{static_cast<float>(10 * press), 1.0f, 5.0f};
    MainCharacter* before = MainCharacter::Singleton.Get();
    before->GetTransform().SetPosition(spot);
    PressC();
    EXPECT_EQ(Active(), expected[static_cast<size_t>(press)]) << press;
    MainCharacter* now = MainCharacter::Singleton.Get();
    // The index wraps: presses 0, 1 and 2 lead to heroes 1, 2 and 0.
    EXPECT_EQ(now, heroes_[static_cast<size_t>((press + 1) % 3)]) << press;
    // The tolerance leaves room for small movement during the two frames PressC runs.
    EXPECT_NEAR(engine::Vec3::Distance(now->GetTransform().Position(), spot), 0.0f, 0.2f) << press;
  }
  EXPECT_EQ(switcher_->actualIndex, 0);
}

TEST_F(SwitcherTest, NoSwitchWhileThePlayerHeroIsDeadAndTheButtonSwitchesToo) {
  MakeHeroes();
  heroes_[0]->GoToDeadState("test");
  // With the played hero dead, the press must leave the active hero as it was; after Resurrect the
  // same hero can be switched away from.
  PressC();
  EXPECT_EQ(Active(), (std::vector<bool>{true, false, false}));
  heroes_[0]->Resurrect("test");
  engine::VirtualInput::SetButtonDown(MainCharactersHandler::CHANGE_BUTTON);
  Frames(1);
  EXPECT_EQ(Active(), (std::vector<bool>{true, false, false})) << "the button acts on release";
  releaser_->release = true;
  Frames(1);
  EXPECT_EQ(Active(), (std::vector<bool>{false, true, false}));
}

TEST_F(SwitcherTest, HiddenHeroesMirrorTheActiveHerosWeaponCartridgesAndLife) {
  MakeHeroes();
  MainCharacter* active = heroes_[0];
  // Neither value is a starting one: heroes begin on another weapon, and 17 differs from the
  // rifle's 30, so a match on a hidden hero shows that it was copied.
  active->SetSelectedWeapon(1, 17);
  active->SetLife(64.0f);
  Frames(1);
  for (MainCharacter* hidden : {heroes_[1], heroes_[2]}) {
    EXPECT_EQ(hidden->GetSelectedWeapon(), 1);
    EXPECT_EQ(hidden->GetActualWeaponActualBullets(), 17);
    EXPECT_EQ(hidden->GetLife(), 64.0f);
    EXPECT_EQ(hidden->weaponList[0]->ActualBullets, 12) << "other weapons catch up only when selected";
  }
  // The hero who takes over must go on with the mirrored state and not with a life and cartridges
  // of its own.
  PressC();
  EXPECT_EQ(MainCharacter::Singleton->GetLife(), 64.0f);
  EXPECT_EQ(MainCharacter::Singleton->GetActualWeaponActualBullets(), 17);
}

// With no hero to activate, the switcher deactivates its own object during the first frames.
TEST_F(SwitcherTest, AnEmptyListSwitchesTheSwitcherOff) {
  engine_.BeginBuild();
  auto* switcher = engine::GameObject::Create("Switcher")->AddComponent<MainCharactersHandler>();
  engine_.EndBuild();
  Frames(2);
  EXPECT_FALSE(switcher->GetGameObject().ActiveSelf());
}

TEST_F(SwitcherTest, AFootstepPlaysOnlyForMoreThanATenthOverTheGround) {
  engine_.BeginBuild();
  engine::GameObject* walker = engine::GameObject::Create("Walker");
  auto* audio = walker->AddComponent<engine::AudioSource>();
  audio->SetClip(&hit_);
  // Without this the source could start playing by itself, and the checks could not tell that from
  // a footstep.
  audio->SetPlayOnAwake(false);
  walker->AddComponent<QVX::Armory::PlayerMovementSound>();
  engine_.EndBuild();
  Frames(1);
  struct Case {
    engine::Vector3 move;
    bool plays;
  };
  // Only x and z count. A move of 0.05 on both is about 0.071, under the tenth; 0.08 on both is
  // about 0.113, over it. Rising by 5 alone stays silent, and the 3 in the last case adds nothing.
  const Case cases[] = {{{0, 5, 0}, false}, {{0.05f, 0, 0.05f}, false}, {{0.08f, 3, 0.08f}, true}};
  for (const Case& c : cases) {
    // Stopped before each move, so a sound left from an earlier case cannot pass for a new step.
    audio->Stop();
    walker->GetTransform().SetPosition(walker->GetTransform().Position() + c.move);
    Frames(1);
    EXPECT_EQ(audio->IsPlaying(), c.plays) << c.move.x << " " << c.move.y;
  }
  EXPECT_EQ(audio->Volume(), 0.01f);
}

}  // namespace
