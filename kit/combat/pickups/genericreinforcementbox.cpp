/*
 * Runs the take, hide and return cycle of a pickup box. Start records the box's pose and prepares
 * its scale spline and its sound object. Trigger and collision events both end in TakenBy, which
 * runs the virtual BoxAction, moves the box away and starts the countdown. Update counts down,
 * puts the box back and restarts the spline that drives its scale.
 */
#include "kit/combat/pickups/genericreinforcementbox.h"

#include "kit/foundations/basicfunctions.h"
#include "platform/audio/audiosource.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"

namespace QVX::Armory {

using QVX::Basics::BasicFunctions;

void GenericReinforcementBox::Start() {
  engine::Transform& t = GetTransform();
  basePosition = t.Position();
  baseScale = t.LocalScale();
  baseRotation = t.LocalRotation();
  reappearSpline.AddPoint(0.1f * engine::Vector3{1.0f}, false);
  reappearSpline.AddPoint(2.0f * baseScale, false);
  reappearSpline.AddPoint(baseScale, true);
  reappearSpline.ForceEnd();
  // The sound object lives under a shared container, not under the box, so the sound stays where
  // the box was taken while the box itself is moved away.
  audioSourcesContainer.Reset(BasicFunctions::CreateContainerIfNotExists("_AUDIO_SOURCES"));
  engine::GameObject* sound =
      engine::GameObject::Create("GenericReinforcementBoxAudioGameObject", &audioSourcesContainer->GetTransform());
  auto* source = sound->AddComponent<engine::AudioSource>();
  source->SetPlayOnAwake(false);
  source->SetClip(objectTakenSound);
  audioGameObject.Reset(sound);
  if (!objectTakenSound) engine::Debug::Log("NOTE -> objectTakenSound is NULL, you have to add it");
}

void GenericReinforcementBox::OnTriggerEnter(engine::Collider& other) { TakenBy(&other.GetGameObject()); }

void GenericReinforcementBox::OnCollisionEnter(const engine::Collision& col) {
  if (engine::Collider* other = col.collider.Get()) TakenBy(&other->GetGameObject());
}

void GenericReinforcementBox::TakenBy(const engine::GameObject* toucher) {
  // While haveToReappear is set the box cannot be taken again, so a touch that raises both a
  // trigger and a collision event counts once.
  if (haveToReappear || !toucher || !BasicFunctions::GetIsMainCharacter(toucher->Name())) return;
  // BoxAction must run before the move: it places the sound at the box's current position, which
  // would otherwise be HIDING_POSITION.
  BoxAction();
  GetTransform().SetPosition(HIDING_POSITION);
  counterBeforeReappear = timeToReappear;
  haveToReappear = true;
}

void GenericReinforcementBox::BoxAction() {
  if (engine::GameObject* sound = audioGameObject.Get()) {
    sound->GetTransform().SetPosition(GetTransform().Position());
    BasicFunctions::PlaySound(sound->GetComponent<engine::AudioSource>(), objectTakenSound, SOUND_VOLUME);
  }
}

void GenericReinforcementBox::Update() {
  engine::Transform& t = GetTransform();
  if (haveToReappear) {
    counterBeforeReappear -= engine::Time::DeltaTime();
    if (counterBeforeReappear <= 0.0f) {
      haveToReappear = false;
      t.SetPosition(basePosition);
      t.SetLocalRotation(baseRotation);
      // A box with a rigid body may have gained speed while hidden; without this reset it would
      // drift or spin away from basePosition as soon as it returns.
      if (auto* body = GetComponent<engine::Rigidbody>()) {
        body->SetVelocity(engine::Vector3{0.0f});
        body->SetAngularVelocity(engine::Vector3{0.0f});
      }
      reappearSpline.Restart();
    }
  }
  t.SetLocalScale(reappearSpline.GetActualPoint());
  reappearSpline.UpdateUntilEnd(engine::Time::DeltaTime() * POP_WALK_SPEED);
}

}  // namespace QVX::Armory
