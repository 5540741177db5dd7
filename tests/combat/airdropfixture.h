/*
 * Builds the whole airdrop in code, so that tests need no scene or prefab files. The constructor
 * installs the soldier hooks and registers the templates once per test; StartAirdrop then hands
 * StartHud a function that creates the objects, wires the flyer's fields and keeps the pointers in
 * s_. JumpIntoFreeFall works on that scene and so has to come after StartAirdrop. LandSoldier
 * skips the fall and makes a soldier directly from a paratrooper template.
 */
#pragma once
// A combat scene for the airdrop and the enemy soldiers: flat ground tagged "Ground", the
// HUD, the helicopter with its jump points, the skydiving player riding in it, the
// first-person player waiting switched off, and the templates of the paratroopers
// ("InitialCharacter1".."InitialCharacter6") and of the soldier they become
// ("Character1"). The soldiers fight through the game's own hooks.
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "combat/aiplayerflycontroller.h"
#include "combat/aiproperties.h"
#include "combat/checkmapobject.h"
#include "combat/createaifromchopper.h"
#include "combat/createaiplayer.h"
#include "combat/flycontroljoystick.h"
#include "combat/playerflycontroller.h"
#include "combat/soldierhooks.h"
#include "platform/audio/audioclips.h"
#include "platform/navigation/navmeshagent.h"
#include "platform/physics/boxcollider.h"
#include "platform/physics/capsulecollider.h"
#include "platform/physics/rigidbody.h"
#include "platform/soldiers/hitbox.h"
#include "platform/soldiers/soldierworld.h"
#include "platform/ui/text.h"
#include "tests/combat/hudfixture.h"

namespace combattest {

// Taken from the controller itself, so objects that tests put on this layer stay on the one the
// flyer treats as its own.
inline constexpr int kSkydiverLayer = Playerflycontroller::kOwnLayer;

// Plain pointers into the running scene, which owns the objects; they are of no use once that
// scene is replaced. drops and player are set only when the options ask for them.
struct Skydive {
  engine::GameObject* chopper = nullptr;
  CreateAIfromchopper* drops = nullptr;
  Playerflycontroller* flyer = nullptr;
  engine::Rigidbody* body = nullptr;
  Flycontroljoystick* stick = nullptr;
  engine::GameObject* parachute = nullptr;
  engine::GameObject* anchor = nullptr;
  engine::GameObject* marker = nullptr;
  engine::AudioSource* fall = nullptr;
  engine::AudioSource* shout = nullptr;
  engine::Text* countdown = nullptr;
  playercontroller* player = nullptr;
};

// Tests fill this with designated initializers and name just what they change. Those must follow
// the order of declaration, so moving a member can break the callers.
struct AirdropOptions {
  engine::Vector3 chopperAt{0.0f, 80.0f, 0.0f};
  bool drops = false;         // the helicopter drops paratroopers
  bool firstPerson = true;    // a first-person player waits for the landing
  // Called with the HUD before the ground, helicopter or players exist, so a test can change the
  // HUD's tables before these objects come to life. An empty function is skipped.
  std::function<void(UIcontrol&)> tables{};
};

class AirdropFixture : public HudFixture {
 protected:
  // Runs once per test, while a test may call StartAirdrop several times; the hooks and templates
  // registered here serve all of those scenes.
  AirdropFixture() {
    soldiers::SoldierWorld::Of().SetGame(std::make_shared<Soldierhooks>());
    RegisterTemplates();
  }

  // The bools are the names that tests pass to the flyer's Pose, so a pose added to the flyer has
  // to be added here too.
  static std::shared_ptr<engine::AnimatorController> PoseController() {
    auto c = std::make_shared<engine::AnimatorController>();
    for (const char* b : {"Jump", "Fly", "Downlean", "Uplean", "Rightlean", "Leftlean", "Boostnow", "Continue"})
      c->AddBool(b);
    c->AddTrigger("Parachute");
    c->AddState("Ride", 1.0f, 1.0f, true);
    return c;
  }

  // The soldier every paratrooper becomes: the package's parts with two hit boxes.
  static void BuildSoldier(engine::GameObject& root) {
    using namespace engine;
    root.AddComponent<NavMeshAgent>();
    root.AddComponent<soldiers::NavigationInterface>();
    root.AddComponent<soldiers::TargetScript>();
    auto* health = root.AddComponent<soldiers::HealthScript>();
    // Full health of 100; the hit boxes below scale what is taken from it.
    health->health = 100.0f;
    auto* base = root.AddComponent<soldiers::BaseScript>();
    base->idleBehaviour = soldiers::IdleBehaviour::Stand;
    root.AddComponent<soldiers::RotateToAimGunScript>();
    root.AddComponent<soldiers::CoverFinder>();
    root.AddComponent<soldiers::GunScript>();
    root.AddComponent<soldiers::AnimationScript>();
    root.AddComponent<AIproperties>();
    auto* map = root.AddComponent<CheckMapobject>();
    map->Iconobj = GameObject::Create("Icon", &root.GetTransform());
    // Name, height and damage multiplier: a hit of 30 costs 30 on the chest and 60 on the neck.
    // The chest box spans heights 0.75 to 1.25 and the neck box 1.3 to 1.8, so they do not
    // overlap.
    for (auto [name, height, multiplier] : {std::tuple{"Chest", 1.0f, 1.0f}, std::tuple{"NeckHead", 1.55f, 2.0f}}) {
      GameObject* part = GameObject::Create(name, &root.GetTransform());
      part->SetTag("HitBox");
      part->GetTransform().SetLocalPosition({0, height, 0});
      part->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.4f});
      // Kinematic, so that the part stays with the soldier instead of falling away from it as a
      // body of its own.
      part->AddComponent<Rigidbody>()->SetIsKinematic(true);
      part->AddComponent<soldiers::HitBox>()->damageMultiplier = multiplier;
    }
  }

  static void BuildParatrooper(engine::GameObject& root) {
    using namespace engine;
    root.SetTag("AIhitbox");
    auto* body = root.AddComponent<Rigidbody>();
    auto* capsule = root.AddComponent<CapsuleCollider>();
    capsule->SetHeight(1.8f);
    capsule->SetRadius(0.35f);
    auto* flyer = root.AddComponent<AIplayerflycontroller>();
    // No scene file fills these fields, so the builder sets by hand what the flyer needs to move
    // the body and show its canopy.
    flyer->_Playerrigidbody = body;
    GameObject* pelvis = GameObject::Create("Pelvis", &root.GetTransform());
    flyer->Parachuteobj = GameObject::Create("parachute", &pelvis->GetTransform());
    // Turns the paratrooper into a soldier on landing; LandSoldier calls it directly.
    root.AddComponent<CreateAIplayer>();
  }

  static void RegisterTemplates() {
    engine::Templates::Register("Character1", BuildSoldier);
    // Names count from 1 up to and including the number of kinds, and all of them share one
    // builder, so a test may use whichever it likes.
    for (int i = 1; i <= CreateAIfromchopper::kParatrooperKinds; ++i)
      engine::Templates::Register("InitialCharacter" + std::to_string(i), BuildParatrooper);
  }

  void StartAirdrop(int level, const AirdropOptions& options = {}) {
    // The options are copied into the function, because the argument is often a temporary that
    // ends with the caller's statement.
    StartHud(level, [this, options](UIcontrol& hud) {
      using namespace engine;
      if (options.tables) options.tables(hud);
      GameObject* ground = GameObject::Create("Ground");
      ground->SetTag("Ground");
      ground->GetTransform().SetPosition({0, -1, 0});
      // Two high and centred at -1, its top lies at y = 0, so the heights given in tests are
      // heights above the ground. It reaches 200 to each side of the origin.
      ground->AddComponent<BoxCollider>()->SetSize({400, 2, 400});
      if (options.firstPerson) s_.player = AddPlayer();

      s_.chopper = GameObject::Create("Chopper");
      s_.chopper->GetTransform().SetPosition(options.chopperAt);
      s_.chopper->GetTransform().SetRotation(Quat::LookRotation({0, 0, -1}));
      if (options.drops) {
        s_.drops = s_.chopper->AddComponent<CreateAIfromchopper>();
        s_.drops->Speed = 0.1f;
        // Two jump points, 2 to the left and right of the helicopter and 1 below it; as children
        // they move along with it.
        for (float x : {-2.0f, 2.0f}) {
          GameObject* point = GameObject::Create("Jumppoint", &s_.chopper->GetTransform());
          point->GetTransform().SetLocalPosition({x, -1, 0});
          s_.drops->Points.emplace_back(point);
        }
      }

      // A child of the helicopter, so the body rides along until the jump.
      GameObject* body = GameObject::Create("Skydiver", &s_.chopper->GetTransform());
      body->SetTag("Player");
      // The flyer's own layer; contacts with colliders on it do not count as a landing.
      body->SetLayer(kSkydiverLayer);
      s_.body = body->AddComponent<Rigidbody>();
      auto* capsule = body->AddComponent<CapsuleCollider>();
      capsule->SetHeight(1.8f);
      capsule->SetRadius(0.4f);
      s_.flyer = body->AddComponent<Playerflycontroller>();
      s_.flyer->Playerrigidbody = s_.body;
      s_.flyer->Playeranim = body->AddComponent<Animator>();
      s_.flyer->Playeranim->SetController(PoseController());
      s_.flyer->Chopper = s_.chopper;
      s_.parachute = GameObject::Create("Parachute", &body->GetTransform());
      s_.flyer->prachuteobj = s_.parachute;
      s_.anchor = GameObject::Create("Camfollow", &body->GetTransform());
      s_.flyer->Camfollowobj = s_.anchor;
      // Has no parent, so it neither rides with the helicopter nor falls with the body.
      s_.marker = GameObject::Create("Target");
      s_.flyer->Targetobj = s_.marker;
      s_.flyer->Camerobj = GameObject::Create("Skydivecamera", &s_.chopper->GetTransform());
      s_.flyer->Aireffect = GameObject::Create("Aireffect", &body->GetTransform());
      // Off at the start, so that a test can see it being switched on.
      s_.flyer->Aireffect->SetActive(false);
      s_.fall = GameObject::Create("Fallsound", &body->GetTransform())->AddComponent<AudioSource>();
      // Kept from starting by itself, so that a playing source tells the tests that the flyer
      // started it.
      s_.fall->SetPlayOnAwake(false);
      s_.flyer->_Thissource = s_.fall;
      // Tests compare these names, not the clips, to learn whether the calm fall or the dive is
      // heard.
      s_.flyer->Clips = {AudioClips::Register("Fall", 3.0f), AudioClips::Register("Dive", 3.0f)};
      s_.shout = GameObject::Create("Shout", &body->GetTransform())->AddComponent<AudioSource>();
      s_.shout->SetPlayOnAwake(false);
      s_.flyer->_Jumpsoundsource = s_.shout;
      s_.flyer->Jumpsounds = {AudioClips::Register("Shout", 0.5f)};
      s_.flyer->Parachuteopendclip = AudioClips::Register("Chute", 0.5f);
      // Sits on the HUD and not under the body, so moving or switching off the skydiver leaves it
      // in place.
      s_.countdown = GameObject::Create("Autodivetext", &hud.GetTransform())->AddComponent<Text>();
      s_.flyer->_Autodivetext = s_.countdown;
      GameObject* stick = GameObject::Create("Flyjoystick", &hud.GetTransform());
      s_.stick = stick->AddComponent<Flycontroljoystick>();
      s_.flyer->_Joystick = s_.stick;
    });
  }

  // Jumps now and steps until the free fall has begun.
  void JumpIntoFreeFall() {
    s_.flyer->Jumpnow();
    // The 0.05 s on top are two to three frames, so the delay has surely run out when this
    // returns.
    StepSeconds(Playerflycontroller::kFlyDelay + 0.05);
  }

  // A soldier made as a landing makes one, on the given side.
  AIproperties* LandSoldier(const engine::Vector3& at,
                            CreateAIplayer::PlayerTeam team = CreateAIplayer::PlayerTeam::AIplayerTeam1) {
    // Makes a real paratrooper first, because the soldier comes out of its CreateAIplayer, which
    // also carries the team.
    engine::GameObject* trooper = engine::Templates::Instantiate("InitialCharacter1", at, engine::Quat::Identity());
    trooper->GetComponent<AIplayerflycontroller>()->Created = 1;  // made here, not by its own landing
    auto* maker = trooper->GetComponent<CreateAIplayer>();
    maker->_Currentplayerteamtype = team;
    maker->Createplayernow("Ground");
    engine::Destroy(trooper);
    // Destroy takes effect in a later step, so maker can still be read here. The soldier has to be
    // fetched before Step() runs.
    AIproperties* ai = maker->obj->GetComponent<AIproperties>();
    // Gives the new soldier its first frame before the caller uses it.
    Step();
    return ai;
  }

  // Tests hud_ first, so that asking before StartHud gives false.
  bool LevelShown() const { return hud_ && hud_->IsResultShown() && Shown(hud_->Levelcompletstarset); }

  Skydive s_;
};

}  // namespace combattest
