/*
 * Assembles the hero as one object tree and returns its MainCharacter. The root carries movement,
 * sounds and the character; the camera, arms and torch hang below it on the eyes, so they follow
 * the view, while the hit volume hangs on the root. Many nodes are bare named objects with no
 * component, so their names and places in the tree are all they offer to other code.
 */
#include "scenes/kit/kithero.h"

#include "kit/combat/maincharacter.h"
#include "kit/foundations/imageeffect.h"
#include "kit/foundations/qvxfirstpersoncontroller.h"
#include "kit/foundations/wearethemaincamera.h"
#include "platform/audio/audioclips.h"
#include "platform/audio/audiolistener.h"
#include "platform/audio/audiosource.h"
#include "platform/physics/capsulecollider.h"
#include "platform/physics/charactercontroller.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"

namespace scenes {

using engine::GameObject;
using engine::Vector3;

namespace {
// With a 1.8 high capsule centred on the root, the eyes are 0.1 below its top and 1.7 above its
// foot.
const Vector3 kEyes{0.0f, 0.8f, 0.0f};
}  // namespace

QVX::Armory::MainCharacter* BuildKitHero(const std::string& name, const Vector3& start) {
  GameObject* hero = GameObject::Create(name);
  hero->GetTransform().SetPosition(start);
  auto* controller = hero->AddComponent<engine::CharacterController>();
  controller->SetHeight(1.8f);
  controller->SetRadius(0.4f);
  auto* walker = hero->AddComponent<QVX::Characters::FirstPerson::QVXFirstPersonController>();
  hero->AddComponent<engine::AudioSource>()->SetPlayOnAwake(false);
  for (const char* step : {"KitFootstep1", "KitFootstep2", "KitFootstep3", "KitFootstep4"})
    walker->m_FootstepSounds.push_back(engine::AudioClips::Register(step, 0.3f));
  walker->m_JumpSound = engine::AudioClips::Register("KitJump", 0.4f);
  walker->m_LandSound = engine::AudioClips::Register("KitLand", 0.3f);
  auto* character = hero->AddComponent<QVX::Armory::MainCharacter>();
  character->autoReloadSceneOnDead = true;
  // The assignment replaces the whole list, leaving this one clip as the only hit sound.
  character->HitReceivedSoundList = {engine::AudioClips::Register("KitHeroHit", 0.3f)};
  character->sound_weDead = engine::AudioClips::Register("KitHeroDead", 1.5f);

  engine::Transform& root = hero->GetTransform();
  GameObject* container = GameObject::Create("PlayerContainer", &root);
  GameObject* eyes = GameObject::Create("FirstPersonCamera", &container->GetTransform());
  eyes->GetTransform().SetLocalPosition(kEyes);
  eyes->SetTag("MainCamera");
  // The walker was added before the eyes existed, so its camera can only be linked here.
  walker->m_Camera.Reset(eyes->AddComponent<engine::Camera>());
  eyes->AddComponent<engine::AudioSource>()->SetPlayOnAwake(false);
  eyes->AddComponent<engine::AudioListener>();
  eyes->AddComponent<QVX::Basics::WeAreTheMainCamera>();
  // Eight components of the same type end up on one object, told apart only by the name passed in;
  // a lookup by type alone cannot pick a particular one.
  for (const char* effect : {"DepthOfField", "EdgeDetection", "ScreenSpaceAmbientOcclusion", "SepiaTone",
                             "BloomOptimized", "NoiseAndGrain", "Grayscale", "Blur"})
    eyes->AddComponent<QVX::Generic::ImageEffect>(effect);
  engine::Transform& view = eyes->GetTransform();

  // A point 10 straight ahead of the eyes; as a child of the view it swings with every turn of the
  // camera.
  GameObject::Create("PlayerAim", &view)->GetTransform().SetLocalPosition({0.0f, 0.0f, 10.0f});
  GameObject* arms = GameObject::Create("MainMesh", &view);
  arms->GetTransform().SetLocalPosition({0.2f, -0.3f, 0.4f});
  // Empty nodes without mesh or component: the exact spelling is the only thing that identifies
  // them.
  for (const char* part : {"WeaponBase_Bazooka", "WeaponBase_MachineGun", "WeaponBase_Rifle", "WeaponBase_BasicGun",
                           "WeaponBase_ShotGun", "Bullet", "Box001", "HandsOK", "RifleType_Container",
                           "MachineGunType_Container", "BazookaType_Container"})
    GameObject::Create(part, &arms->GetTransform());
  // Only the intensity is set, so type and range keep their defaults. Being on the arms, it moves
  // with them, while the torch below hangs directly on the view.
  auto* shotLight = GameObject::Create("WeapongLight", &arms->GetTransform())->AddComponent<engine::Light>();
  shotLight->SetIntensity(2.0f);
  auto* torch = GameObject::Create("Spotlight", &view)->AddComponent<engine::Light>();
  torch->SetType(engine::LightType::Spot);
  torch->SetRange(30.0f);

  GameObject* body = GameObject::Create("CharacterRigidBody", &root);
  // Height and radius repeat those of the CharacterController on the root; change them together or
  // hits will no longer match the body that moves. As a trigger it reports overlaps without
  // pushing against that controller, which fills the same space.
  auto* hit = body->AddComponent<engine::CapsuleCollider>();
  hit->SetHeight(1.8f);
  hit->SetRadius(0.4f);
  hit->SetIsTrigger(true);
  return character;
}

}  // namespace scenes
