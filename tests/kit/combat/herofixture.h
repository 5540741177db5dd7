/*
 * Shared base for tests that need a complete MainCharacter without loading a scene. MakeHero and
 * MakeHud build the objects between BeginBuild and EndBuild, and the test then runs Frames to let
 * them start and update. Ground contact, keys and log are within the test's reach, so falls, input
 * and messages can be staged exactly.
 */
#pragma once
// A hero with every part it needs, on ground that the test switches on and off, in a
// fresh engine with frames of 0.125 s (sums of them stay exact).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kit/combat/maincharacter.h"
#include "kit/combat/mainhud.h"
#include "kit/foundations/fadeable.h"
#include "kit/foundations/genericsceneconfiguration.h"
#include "kit/foundations/qvxfirstpersoncontroller.h"
#include "platform/audio/audiosource.h"
#include "platform/core/core.h"
#include "platform/input/inputsystem.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/ui/text.h"
#include "tests/kit/combat/configfolder.h"

// Stands on ground exactly when the test says so.
class ScriptedGround : public QVX::Characters::FirstPerson::QVXFirstPersonController {
 public:
  bool grounded = true;
  bool IsGrounded() const override { return grounded; }
  // Left empty so that the controller's own physics step cannot move the hero; his position
  // changes only through the code under test.
  void FixedUpdate() override {}
};

class HeroTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.125f;

  // The members, with the engine among them, already exist when this body runs. PAUSE_MODE is
  // static and outlives a test, so it is cleared here and again in the destructor.
  HeroTest() {
    engine::Debug::SetQuiet(true);
    engine::Random::InitState(7);
    QVX::Generic::GenericSceneConfiguration::PAUSE_MODE = false;
  }
  ~HeroTest() override { QVX::Generic::GenericSceneConfiguration::PAUSE_MODE = false; }

  // Returns a hero who has not run a frame yet, so a test can still add components or change
  // fields before he looks up his parts. Naming a part in leaveOut builds him without it.
  QVX::Armory::MainCharacter* MakeHero(const std::string& name = "MainCharacter",
                                       QVX::Generic::GenericMainCharacter::cAIType ai =
                                           QVX::Generic::GenericMainCharacter::cAIType::noAI,
                                       const std::string& leaveOut = "") {
    using engine::GameObject;
    QVX::Armory::MainCharacter* hero = nullptr;
    engine_.BeginBuild();
    GameObject* root = GameObject::Create(name);
    root->GetTransform().SetPosition({3, 1, -2});
    // Points at the ground of the hero made last. A test with several heroes must keep its own
    // copy.
    ground_ = root->AddComponent<ScriptedGround>();
    hero = root->AddComponent<QVX::Armory::MainCharacter>();
    hero->AIType = ai;
    hero->HitReceivedSoundList = {&hit_};
    hero->sound_weDead = &dead_;
    // Gives null for the part left out, so callers check the result before they use it.
    auto part = [&](const std::string& part, engine::Transform* parent) -> GameObject* {
      if (part == leaveOut) return nullptr;
      return GameObject::Create(part, parent);
    };
    GameObject* container = part("PlayerContainer", &root->GetTransform());
    // Without a container the remaining parts hang directly below the root, so only the part left
    // out is missing.
    engine::Transform* body = container ? &container->GetTransform() : &root->GetTransform();
    if (GameObject* camera = part("FirstPersonCamera", body)) {
      camera->GetTransform().SetLocalPosition({0, 0.8f, 0});
      camera->AddComponent<engine::Camera>();
      camera->AddComponent<engine::AudioSource>();
      body = &camera->GetTransform();
    }
    // The names come from MainCharacter itself, so a newly required part is built here without a
    // change to the fixture. The two skipped names were handled above.
    for (const std::string& name : QVX::Armory::MainCharacter::RequiredPartNames()) {
      if (name == "PlayerContainer" || name == "FirstPersonCamera") continue;
      GameObject* o = part(name, body);
      if (o && (name == "WeapongLight" || name == "Spotlight")) o->AddComponent<engine::Light>();
    }
    engine_.EndBuild();
    return hero;
  }

  // A HUD with the two widgets the hero reaches: the message line and the red flash.
  QVX::Armory::MainHUD* MakeHud() {
    using engine::GameObject;
    engine_.BeginBuild();
    GameObject::Create("StrokeBG")->AddComponent<QVX::Generic::Fadeable>();
    GameObject* hud = GameObject::Create("HUD");
    GameObject::Create("BasicMessage", &hud->GetTransform())->AddComponent<engine::Text>();
    auto* main = hud->AddComponent<QVX::Armory::MainHUD>();
    engine_.EndBuild();
    return main;
  }
  static std::string MessageOf(const QVX::Armory::MainHUD& hud) { return hud.BasicMessage->GetText(); }

  void Frames(int n) { engine_.StepFrames(n, kFrame); }
  engine::InputState& Device() { return engine_.Service<engine::InputSystem>().State(); }

  // Declared before the engine, so the folder is there when the engine starts and is removed only
  // after the engine has gone.
  ConfigFolder configFolder_;
  engine::Engine engine_;
  engine::LogCapture log_;
  engine::AudioClip hit_{"hit", 0.3f};
  engine::AudioClip dead_{"dead", 1.0f};
  ScriptedGround* ground_ = nullptr;
};
