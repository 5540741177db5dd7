/*
 * Builds the airdrop that opens a level: the chopper with its jump points and soldier models, the
 * skydiver with his cameras and sounds, and the levels' start points. BuildAirdrop makes the
 * chopper first, because the skydiver and the cameras are its children, and takes places and
 * speeds from the authored route and controls from the HUD. The start points and the drop target
 * are separate root objects, so they stay active when the chopper is switched off at the end. The
 * caller gets the chopper and the flyer back to work with.
 */
#include "scenes/gameplay/airdrop.h"

#include <memory>
#include <string>

#include "combat/createaifromchopper.h"
#include "combat/followplayercharacter.h"
#include "combat/levelshandler.h"
#include "combat/mouseorbitimproved.h"
#include "combat/playerflycontroller.h"
#include "platform/animation/animatorcontroller.h"
#include "platform/audio/audioclips.h"
#include "platform/physics/capsulecollider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/meshrenderer.h"
#include "platform/soldiers/targetscript.h"
#include "scenes/gameplay/droproute.h"

using namespace engine;

namespace scenes {

namespace {

constexpr int kCharacters = 6;
constexpr int kFlyGuns = 15;
constexpr int kParachuteColours = 4;
constexpr int kPlayerTeam = 1;      // the soldiers' enemy id of the player
constexpr int kPlayerPriority = 2;  // soldiers that see the player take it before one another

// `at` is in the parent's local space, so children placed here turn and move with the parent.
GameObject* Child(const std::string& name, Transform* parent, const Vector3& at = Vec3::Zero()) {
  GameObject* o = GameObject::Create(name, parent);
  o->GetTransform().SetLocalPosition(at);
  return o;
}

// Each source sits on its own child object, so one owner can carry several. Play-on-awake is
// turned off so that waking the owner makes no sound.
AudioSource* Source(GameObject& owner, const std::string& name) {
  auto* source = Child(name, &owner.GetTransform())->AddComponent<AudioSource>();
  source->SetPlayOnAwake(false);
  return source;
}

// The pose names serve as parameter, state and transition target alike, so a new pose needs only
// an entry in `poses`. No transition leads back to Ride: once left, it isn't entered again through
// this controller.
std::shared_ptr<AnimatorController> SkydiveController() {
  auto c = std::make_shared<AnimatorController>();
  const char* poses[] = {"Fly", "Downlean", "Uplean", "Rightlean", "Leftlean", "Boostnow", "Continue"};
  c->AddBool("Jump");
  for (const char* p : poses) c->AddBool(p);
  c->AddTrigger("Parachute");
  c->AddState("Ride", 1.0f, 1.0f, true);
  c->AddState("Jump", 1.5f);
  for (const char* p : poses) c->AddState(p, 1.0f, 1.0f, true);
  c->AddState("Parachute", 1.0f, 1.0f, true);
  // A bool can stay true for many frames; without canTransitionToSelf off, the any-state
  // transition would keep restarting the state it has just entered.
  c->AddAnyStateTransition("Jump", {.conditions = {AnimatorCondition::If("Jump")}, .canTransitionToSelf = false});
  for (const char* p : poses)
    c->AddAnyStateTransition(p, {.conditions = {AnimatorCondition::If(p)}, .duration = 0.2f,
                                 .canTransitionToSelf = false});
  c->AddAnyStateTransition("Parachute", {.conditions = {AnimatorCondition::If("Parachute")}, .duration = 0.3f,
                                         .canTransitionToSelf = false});
  return c;
}

// The Idle trigger is a one-way switch: no transition leads back to Follow.
std::shared_ptr<AnimatorController> CameraController() {
  auto c = std::make_shared<AnimatorController>();
  c->AddTrigger("Idle");
  c->AddState("Follow", 1.0f, 1.0f, true);
  c->AddState("Idle", 1.0f, 1.0f, true);
  c->AddAnyStateTransition("Idle", {.conditions = {AnimatorCondition::If("Idle")}, .canTransitionToSelf = false});
  return c;
}

// The list keeps the route's order and counts from 0 while the names count from 1: startPoints[0]
// becomes Startpoint_1 at Alllevels[0]. An empty route leaves the list empty.
void BuildLevelStarts(GameObject& chopper, const DropRoute& route) {
  GameObject* root = GameObject::Create("Levelshandler");
  auto* levels = root->AddComponent<Levelshandler>();
  levels->Chopperobj = &chopper;
  for (size_t i = 0; i < route.startPoints.size(); ++i) {
    GameObject* point = GameObject::Create("Startpoint_" + std::to_string(i + 1), &root->GetTransform());
    point->GetTransform().SetPosition(route.startPoints[i]);
    levels->Alllevels.emplace_back(point);
  }
}

Playerflycontroller* BuildSkydiver(GameObject& chopper, const Hud& hud) {
  Transform* in = &chopper.GetTransform();
  GameObject* body = Child("Skydiver", in, {0, -0.5f, 1.0f});
  body->SetTag("Player");
  body->SetLayer(kSkydiverLayer);
  auto* rigidbody = body->AddComponent<Rigidbody>();
  rigidbody->SetMass(1.0f);
  auto* capsule = body->AddComponent<CapsuleCollider>();
  capsule->SetHeight(1.8f);
  capsule->SetRadius(0.4f);
  auto* flyer = body->AddComponent<Playerflycontroller>();
  // The soldiers' guns reach the player on the way down.
  auto* side = body->AddComponent<soldiers::TargetScript>();
  side->myTeamID = kPlayerTeam;
  side->alliedTeamsIDs = {kPlayerTeam};
  side->targetPriority = kPlayerPriority;
  side->aimHeight = 0.0f;

  Transform* at = &body->GetTransform();
  flyer->Playerrigidbody = rigidbody;
  GameObject* model = Child("Model", at);
  flyer->Playeranim = model->AddComponent<Animator>();
  flyer->Playeranim->SetController(SkydiveController());
  GameObject* parachute = Child("Parachute", at, {0, 3.0f, 0});
  // Zero scale keeps the parachute unseen while its object stays active; it shows once it is
  // scaled up.
  parachute->GetTransform().SetLocalScale(Vec3::Zero());
  flyer->prachuteobj = parachute;
  flyer->Parachuterenderobj = parachute->AddComponent<MeshRenderer>();
  for (int i = 0; i < kParachuteColours; ++i)
    flyer->Allparachutemats.push_back(std::make_shared<Material>("Playerparachute_" + std::to_string(i + 1)));
  flyer->Camfollowobj = Child("Camfollow", at, {0, 3.0f, -6.0f});
  flyer->Targetfpsview = Child("Targetfpsview", at, {0, 1.0f, 0});
  GameObject* rush = Child("Aireffect", at);
  rush->SetActive(false);
  flyer->Aireffect = rush;
  // Named from 0, unlike the other numbered objects, so the name's number is the index in Allguns:
  // Flygun_0 to Flygun_14.
  for (int i = 0; i < kFlyGuns; ++i) flyer->Allguns.emplace_back(Child("Flygun_" + std::to_string(i), at));

  flyer->_Thissource = Source(*body, "Fallsound");
  // The order counts, as the clips can be told apart only by index: 0 is the fall, 1 the dive.
  flyer->Clips = {AudioClips::Register("Skydive_Fall", 4.0f), AudioClips::Register("Skydive_Dive", 4.0f)};
  flyer->_Jumpsoundsource = Source(*body, "Jumpsound");
  flyer->Jumpsounds = {AudioClips::Register("Skydive_Jump_1", 0.8f), AudioClips::Register("Skydive_Jump_2", 0.8f)};
  flyer->Parachuteopendclip = AudioClips::Register("Parachute_Open", 1.0f);

  // The skydive camera rig: the orbit camera and the trailing one behind the body.
  GameObject* rig = Child("Skydivecamera", in, {0, 4.0f, -10.0f});
  rig->SetTag("MainCamera");
  // Cameras with a higher depth draw later, so this one at 3 covers the trailing one at 2 while
  // both are on.
  rig->AddComponent<Camera>()->SetDepth(3.0f);
  rig->AddComponent<MouseOrbitImproved>()->_Playerflycontroller = flyer;
  flyer->Cameraanimator = rig->AddComponent<Animator>();
  flyer->Cameraanimator->SetController(CameraController());
  flyer->Camerobj = rig;
  // As a child of the rig, the trailing camera goes off whenever the rig is switched off.
  GameObject* trailing = Child("Trailcamera", &rig->GetTransform());
  trailing->AddComponent<Camera>()->SetDepth(2.0f);
  auto* trail = trailing->AddComponent<Followplayercharacter>();
  // Follow and look points are both children of the body, one 3 up and 6 behind, the other 1 up,
  // so the view turns with the body.
  trail->Followobj = flyer->Camfollowobj;
  trail->Lookobj = flyer->Targetfpsview;
  trail->Playerrigidbody = rigidbody;
  trail->_playerflycontroller = flyer;
  GameObject* map = Child("Skydivemapcamera", in, {0, 50, 0});
  auto* mapCamera = map->AddComponent<Camera>();
  mapCamera->SetOrthographic(true);
  // The orthographic size is half the height, so the map view spans 120 units from top to bottom.
  mapCamera->SetOrthographicSize(60.0f);
  // Set in world space, so the chopper's heading doesn't skew the view: it looks straight down
  // from 50 above.
  map->GetTransform().SetRotation(Quat::Euler(90, 0, 0));
  flyer->Mapcamera = map;

  flyer->Chopper = &chopper;
  flyer->_Joystick = hud.flyStick;
  flyer->_Autodivetext = hud.countdown;
  // The ground stick is the HUD's second one; with fewer than two sticks the field stays unset.
  if (hud.sticks.size() > 1) flyer->Groundjoystick = hud.sticks[1];
  return flyer;
}

}  // namespace

Airdrop BuildAirdrop(const Hud& hud) {
  const DropRoute& route = AuthoredDropRoute();
  Airdrop out;
  GameObject* chopper = GameObject::Create("Chopper");
  chopper->GetTransform().SetRotation(Quat::LookRotation(route.heading));
  if (!route.startPoints.empty()) chopper->GetTransform().SetPosition(route.startPoints.front());
  auto* drops = chopper->AddComponent<CreateAIfromchopper>();
  // The chopper starts at wave speed; the leaving speed is kept apart in its own field.
  drops->Speed = route.waveSpeed;
  drops->Wavespeed = route.waveSpeed;
  drops->Leavingspeed = route.leavingSpeed;
  Transform* in = &chopper->GetTransform();
  // Gives four points, two on each side, 1.2 below the chopper's origin. The order is left front,
  // left rear, right front, right rear.
  for (float x : {-1.6f, 1.6f})
    for (float z : {0.5f, -1.5f}) drops->Points.emplace_back(Child("Jumppoint", in, {x, -1.2f, z}));
  for (int i = 0; i < kCharacters; ++i) {
    GameObject* model = Child("Charactersfly_" + std::to_string(i + 1), in, {0, -0.5f, 1.0f});
    model->SetActive(false);
    drops->Charactersfly.emplace_back(model);
  }
  GameObject* wind = Child("Wind", in);
  Child("Rotor", in, {0, 2.0f, 0});
  out.flyer = BuildSkydiver(*chopper, hud);
  // Set here and not in BuildSkydiver, because the wind object belongs to the chopper and is made
  // outside that function.
  out.flyer->Windobj = wind;
  GameObject* marker = GameObject::Create("Droptarget");
  // Only x is taken from the first start point: a start at (120, 300, -400) puts the target at
  // (120, 0, 0). With no start points it stays at the origin.
  if (!route.startPoints.empty()) marker->GetTransform().SetPosition({route.startPoints.front().x, 0.0f, 0.0f});
  out.flyer->Targetobj = marker;

  // Switches off all that hangs below it too, the skydiver and the three cameras included, so it
  // comes after they are built.
  chopper->SetActive(false);
  BuildLevelStarts(*chopper, route);
  out.chopper = chopper;
  return out;
}

}  // namespace scenes
