/*
 * Runs an enemy as a small state machine over a navigation agent. Each Update syncs the components
 * with life, then picks a target, derives the next state from its distance, drives agent and
 * animation, and finally counts the timers down. Hits enter through GetShootedExtended, which
 * lowers life and calls Kill when it runs out; Resurrect undoes that. The state step is skipped
 * for a manual enemy, while timers, colours and hits still work.
 */
#include "kit/combat/enemies/genericenemy.h"

#include "kit/combat/basicfunctions.h"
#include "kit/combat/genericweapon.h"
#include "kit/combat/maincharacter.h"
#include "kit/combat/projectiles/genericphybullet.h"
#include "kit/combat/props/decoyhandler.h"
#include "kit/combat/props/particlehandler.h"
#include "kit/foundations/basiccounters.h"
#include "kit/foundations/basicdefines.h"
#include "kit/foundations/genericindicator.h"
#include "platform/animation/animation.h"
#include "platform/animation/animationstate.h"
#include "platform/animation/animator.h"
#include "platform/navigation/navmeshagent.h"
#include "platform/physics/charactercontroller.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"

namespace QVX::Armory {

using QVX::Basics::BasicCounters;
using QVX::Basics::BasicDefines;
using QVX::Generic::GenericWeaponBase;

namespace {

// Gives null when neither the object nor its children have a renderer, so callers check before
// using the colour.
engine::Material* BodyMaterial(engine::GameObject& object) {
  auto* renderer = object.GetComponentInChildren<engine::Renderer>(true);
  return renderer ? renderer->GetMaterial() : nullptr;
}

}  // namespace

// A false result also proves that the hero exists; UpdateTarget relies on this when it uses the
// singleton unchecked.
bool GenericEnemy::PlayerHeroDead() {
  MainCharacter* hero = MainCharacter::Singleton.Get();
  return !hero || hero->GetDeadState();
}

void GenericEnemy::OnCollisionEnter(const engine::Collision& collision) {
  if (engine::Collider* other = collision.collider.Get()) HitByBullet(*other);
}

// A bullet that touches the enemy shoots it with its weapon, at the bullet's position.
void GenericEnemy::HitByBullet(const engine::Collider& other) {
  GenericPhyBullet* bullet = GenericPhyBullet::CarriedBy(other);
  GenericWeapon* weapon = bullet ? bullet->LinkedWeapon() : nullptr;
  if (!weapon) return;
  engine::Rigidbody* body = other.AttachedRigidbody();
  // A bullet without a rigidbody still hits, with a strike speed of zero.
  const float speed = body ? engine::Vec3::Magnitude(body->Velocity()) : 0.0f;
  const engine::Vector3 at = bullet->GetTransform().Position();
  GetShooted(weapon, at, at, speed, weapon->Damage, "GenericEnemy bullet contact");
}

void GenericEnemy::Start() {
  basePosition = GetTransform().Position();
  baseLocalPosition = GetTransform().LocalPosition();
  // The hook runs after the base position is stored and before the players are looked up. A
  // derived enemy can therefore set legacyAnimation or animator here, and the lookups below keep
  // its choice.
  StartExtended();
  engine::GameObject& object = GetGameObject();
  agent.Reset(object.GetComponent<engine::NavMeshAgent>());
  characterController.Reset(object.GetComponent<engine::CharacterController>());
  indicator.Reset(object.GetComponent<QVX::Generic::GenericIndicator>());
  if (!legacyAnimation) legacyAnimation.Reset(object.GetComponent<engine::Animation>());
  if (!animator) animator.Reset(object.GetComponent<engine::Animator>());
  // The original colour must be read before UpdateTimers first tints the material, as it is what
  // the body returns to after a flash.
  if (changeColorToShowStates)
    if (engine::Material* material = BodyMaterial(object)) baseColor = material->GetColor();
  ChangeAgentSpeedMultiplier();
}

void GenericEnemy::ChangeAgentSpeedMultiplier() {
  agentSpeedMultiplier = engine::Random::Range(agentSpeedMultiplierRange.x, agentSpeedMultiplierRange.y);
}

void GenericEnemy::Update() {
  UpdateBasics();
  if (!manualEnemy) UpdateStateStep();
  UpdateTimers();
  UpdateSoundsExtended();
}

void GenericEnemy::UpdateBasics() {
  const bool alive = !GetDead();
  if (!manualEnemy) {
    if (engine::NavMeshAgent* a = agent.Get()) {
      // When the agent changes between on and off, the remembered destination no longer counts, so
      // the next step asks for a path again.
      if (a->Enabled() != alive) hasRequestedDestination_ = false;
      a->SetEnabled(alive);
    }
    if (engine::CharacterController* c = characterController.Get()) c->SetEnabled(alive);
  }
  if (QVX::Generic::GenericIndicator* i = indicator.Get()) i->isActive = alive;
}

void GenericEnemy::UpdateTarget() {
  const engine::Vector3 own = GetTransform().Position();
  engine::NavMeshAgent* a = agent.Get();
  // A dead enemy, or one whose agent is off, keeps its last target.
  const bool mayRetarget = a && a->Enabled() && !GetDead();
  bool hasCandidate = false;
  engine::Vector3 candidate{0.0f};
  if (PlayerHeroDead()) {
    // Between two draws there is no candidate and the old target stands. Each draw lasts 4 to 19
    // seconds and shifts x and z by -20 to 19 from where the enemy is.
    if (timeBetweenRandomTargets <= 0.0f) {
      timeBetweenRandomTargets = static_cast<float>(engine::Random::RangeIntInclusive(4, 19));
      candidate = own + engine::Vector3(static_cast<float>(engine::Random::RangeIntInclusive(-20, 19)), 0.0f,
                                        static_cast<float>(engine::Random::RangeIntInclusive(-20, 19)));
      hasCandidate = true;
    }
  } else if (timerBeforeTakePlayerAsTarget <= 0.0f) {
    const engine::Vector3 decoy = DecoyHandler::GetNearDecoyPosition(own);
    candidate = decoy != BasicDefines::TOO_FAR_POSITION ? decoy : MainCharacter::Singleton->GetTransform().Position();
    hasCandidate = true;
  } else {
    // Without a gathering point the enemy targets its own place, so it holds its ground until the
    // timer runs out.
    if (!hasGeneralTarget) generalTarget = own;
    candidate = generalTarget;
    hasCandidate = true;
  }
  // The target is brought to the enemy's own height, which makes later distances horizontal. From
  // (0, 3, 0), a hero at (30, 8, 40) becomes (30, 3, 40), at distance 50 whatever his height.
  if (hasCandidate && mayRetarget) actualTarget = {candidate.x, own.y, candidate.z};
}

GenericEnemy::CharacterState GenericEnemy::ChooseState() const {
  if (staticEnemy) return CharacterState::stopped;
  const float d = engine::Vec3::Distance(GetTransform().Position(), actualTarget);
  const engine::NavMeshAgent* a = agent.Get();
  const float stopping = a && a->Enabled() ? a->StoppingDistance() : STOPPING_DISTANCE;
  // The stopping distance is tested before detection. With a stopping distance of 30, a target at
  // 20 is attacked even if detectionDistance is 1, while one at 50 is chased with detection 5000
  // and ignored with 1.
  if (d <= stopping) return PlayerHeroDead() ? CharacterState::stopped : CharacterState::attack_1;
  if (d <= WALK_DISTANCE) return CharacterState::walking;
  if (d <= detectionDistance) return CharacterState::running;
  return CharacterState::stopped;
}

void GenericEnemy::UpdateStateStep() {
  UpdateTarget();
  engine::NavMeshAgent* a = agent.Get();
  const bool agentOn = a && a->Enabled();
  if (agentOn) a->SetStoppingDistance(STOPPING_DISTANCE);
  animationSpeed = 1;
  float speed = 0.0f;
  // The speed follows the state held before ChooseState, so a change takes effect one step later:
  // going from stopped to running gives 0 in this step and RUN_SPEED in the next.
  switch (characterState) {
    case CharacterState::walking:
      characterState = ChooseState();
      speed = WALK_SPEED;
      break;
    case CharacterState::attack_1:
      characterState = ChooseState();
      break;
    case CharacterState::running:
      characterState = ChooseState();
      speed = RUN_SPEED;
      break;
    case CharacterState::stopped:
      characterState = ChooseState();
      break;
    case CharacterState::shooted_1:
    case CharacterState::shooted_2: {
      // A hit state holds until its clip ends, or until the Animator has finished its transition.
      // With neither player it is over at once.
      bool over = true;
      if (engine::Animation* clips = legacyAnimation.Get())
        over = !clips->IsPlaying(AnimationName(characterState));
      else if (engine::Animator* anim = animator.Get())
        over = !anim->IsInTransition(0);
      if (over) characterState = ChooseState();
      speed = HIT_SPEED;
      break;
    }
  }
  if (agentOn) {
    a->SetSpeed(speed * agentSpeedMultiplier);
    a->SetUpdateRotation(characterState != CharacterState::stopped);
    // An agent that is not moving has no direction of travel to turn to, so it is aimed at the
    // target directly.
    if (a->Velocity() == engine::Vector3(0.0f)) a->GetTransform().LookAt(actualTarget);
    // An agent the mesh has not taken yet (still being built) waits for it.
    const bool moves = characterState != CharacterState::stopped && !staticEnemy && a->IsOnNavMesh();
    // Asked again only when the target moved: the crowd keeps the path meanwhile.
    if (moves && (!hasRequestedDestination_ || requestedDestination_ != actualTarget || !a->HasPath())) {
      a->SetDestination(actualTarget);
      requestedDestination_ = actualTarget;
      hasRequestedDestination_ = true;
    }
  }
  // Counts only while dead and returns to zero in life; GetCanBeRespawned compares it with
  // respawnTime. A manual enemy skips this step, so the counter does not run for it.
  deadTime = GetDead() ? std::min(deadTime + engine::Time::DeltaTime(), MAX_DEAD_TIME) : 0.0f;
  UpdateAnimation();
  UpdateCharacterStatesByCharacterStateExtended();
}

void GenericEnemy::UpdateAnimation() {
  const std::string& name = AnimationName(characterState);
  if (engine::Animation* clips = legacyAnimation.Get()) {
    // SwitchPlayers disables the players at death, and this test keeps a dead body from being
    // animated again.
    if (!clips->Enabled()) return;
    if (engine::AnimationState* state = clips->GetState(name)) state->SetSpeed(static_cast<float>(animationSpeed));
    clips->CrossFade(name);
  } else if (engine::Animator* anim = animator.Get()) {
    // Fading into the state already playing would restart it every quarter second.
    if (anim->Enabled() && !anim->IsInTransition(0) && !anim->GetCurrentAnimatorStateInfo(0).IsName(name))
      anim->CrossFadeInFixedTime(name, ANIMATOR_FADE);
  }
}

void GenericEnemy::UpdateTimers() {
  const float dt = engine::Time::DeltaTime();
  if (changeColorToShowStates) {
    if (engine::Material* material = BodyMaterial(GetGameObject())) {
      // Death outranks the hit flash, and the flash outranks the base colour.
      const engine::Color color = GetDead() ? engine::Color::Black()
                                  : timerChangingColor > 0.0f ? engine::Color::Red()
                                                              : baseColor;
      material->SetColor(color);
    }
    timerChangingColor -= dt;
  }
  timerBeforeTakePlayerAsTarget = std::max(0.0f, timerBeforeTakePlayerAsTarget - dt);
  // While the hero lives the wait is redrawn every frame, so the first random target comes about 2
  // to 8 seconds after his death and not in the same frame.
  if (PlayerHeroDead())
    timeBetweenRandomTargets = std::max(0.0f, timeBetweenRandomTargets - dt);
  else
    timeBetweenRandomTargets = static_cast<float>(engine::Random::RangeIntInclusive(2, 8));
}

void GenericEnemy::ForceState(CharacterState state, bool updateAnim) {
  characterState = state;
  if (updateAnim) PlayClipNow(state);
}

// Unlike UpdateAnimation, this does not wait for a running transition, so a hit shows immediately.
void GenericEnemy::PlayClipNow(CharacterState state) {
  const std::string& name = AnimationName(state);
  if (engine::Animation* clips = legacyAnimation.Get())
    clips->CrossFade(name);
  else if (engine::Animator* anim = animator.Get())
    anim->Play(name);
}

void GenericEnemy::GetShootedExtended(GenericWeaponBase* weapon, const engine::Vector3& o, const engine::Vector3& p,
                                      float strikeSpeed, float lifeDamage) {
  GetShootedExtendedEvenMore(weapon, o, p, strikeSpeed, lifeDamage);
  // Must be read before life changes, since GetDead looks at life. Damage is divided by
  // resistance: 50 against a resistance of 2 takes 25, and a resistance of zero or less counts as
  // 1.
  const bool wasDead = deadState || GetDead();
  // A late hit on a dead enemy changes nothing: no life back, no second kill.
  if (!wasDead) life -= lifeDamage / (resistance > 0.0f ? resistance : 1.0f);
  if (life <= 0.0f) {
    life = 0.0f;
    if (!wasDead) {
      // Looks at the raw damage, before resistance. At 100 or more, rolls 76 to 99 out of 0 to 99
      // force the explosion, a 24 in 100 chance.
      const bool forced = lifeDamage >= 100.0f && engine::Random::RangeIntInclusive(0, 99) > 75;
      Kill(weapon, o, p, strikeSpeed, forced);
    }
  } else {
    ForceState(CharacterState::shooted_1, true);
  }
  if (ParticleHandler* particles = ParticleHandler::Singleton.Get()) particles->NewBlood(o, engine::Vec3::Up());
  EmphasiseColor();
}

// Both kinds of player are switched, although UpdateAnimation uses the Animator only when there is
// no legacy one.
void GenericEnemy::SwitchPlayers(bool on) {
  if (engine::Animation* clips = legacyAnimation.Get()) {
    clips->Stop();
    clips->SetEnabled(on);
  }
  if (engine::Animator* anim = animator.Get()) {
    if (on) anim->Rebind();
    anim->SetEnabled(on);
  }
}

void GenericEnemy::Kill(GenericWeaponBase* weapon, const engine::Vector3& o, const engine::Vector3& p,
                        float strikeSpeed, bool forceEnemyExplosion) {
  // Makes each death count once. The flag is set before KillExtended runs, so a hook that leads
  // back to Kill returns here.
  if (deadState) return;
  // Kill can be called without any damage, and GetDead depends on life alone, so life has to be
  // emptied here.
  life = 0.0f;
  ++BasicCounters::NUM_KILLED_ENEMIES_SINCE_START;
  ++BasicCounters::NUM_KILLED_ENEMIES_PER_SCENE;
  ++BasicCounters::NUM_KILLED_ENEMIES_PER_WAVE;
  BasicFunctions::ShowBasicMessage("YOU HAVE KILLED A " + hudName + "!", KILL_MESSAGE_TIME);
  deadState = true;
  SwitchPlayers(false);
  KillExtended(weapon, o, p, strikeSpeed, forceEnemyExplosion);
}

void GenericEnemy::Resurrect(const engine::Vector3& position) {
  // A living enemy is left as it is, so the respawner's first pass neither moves nor heals it.
  if (!deadState && !GetDead()) return;
  life = FULL_LIFE;
  deadState = false;
  deadTime = 0.0f;
  engine::Transform& t = GetTransform();
  if (t.Position() == BasicDefines::TOO_FAR_POSITION) {
    t.SetPosition(basePosition);
    t.SetLocalPosition(baseLocalPosition);
  }
  // Applied last, so the caller's position wins over the base placement.
  t.SetPosition(position);
  // The stored destination belongs to the path from the old place; forgetting it forces a new
  // request from here.
  hasRequestedDestination_ = false;
  ChangeAgentSpeedMultiplier();
  // The players are running again before the hook, so ResurrectExtended can already start clips.
  SwitchPlayers(true);
  ResurrectExtended();
}

// The time t is a countdown in seconds during which a living hero and decoys are ignored. With t =
// 3 the enemy heads for the target, or stays put if hasGT is false, and turns to the hero after
// three seconds.
void GenericEnemy::SetGeneralTarget(bool hasGT, const engine::Vector3& target, float t) {
  generalTarget = target;
  hasGeneralTarget = hasGT;
  timerBeforeTakePlayerAsTarget = t;
}

}  // namespace QVX::Armory
