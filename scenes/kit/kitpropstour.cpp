/*
 * Plays a scripted stage one frame at a time through simulated input, and separately tallies what
 * the level's props do. BeginKitExplosives restarts the stage but keeps the tallies;
 * KitExplosivesFrame then moves it from step to step until it returns true. The Wait step reads
 * the explosion tally that WatchKitProps raises, so both must run every frame, or the wait ends
 * only by its time limit.
 */
#include "scenes/kit/kitpropstour.h"

#include <map>

#include "kit/combat/explosives/explosionableobject.h"
#include "kit/combat/explosives/oilbarrel.h"
#include "kit/combat/maincharacter.h"
#include "kit/combat/pickups/genericreinforcementbox.h"
#include "platform/core/core.h"
#include "platform/core/runstats.h"
#include "platform/input/inputsystem.h"
#include "platform/input/virtualinput.h"
#include "scenes/kit/kitarmoryprops.h"

namespace scenes {

using QVX::Armory::MainCharacter;

namespace {

constexpr float kRaiseTime = 8.0f;        // at most, to raise the launcher
constexpr float kThrowTime = 2.0f;        // at most, fire held for the throw
constexpr float kBlastWait = 25.0f;       // at most, for the barrel to burn out and blow
constexpr int kMaxWheelNotches = 6;

enum class Step { WalkAhead, Raise, Throw, Wait, Over };

struct Stage {
  Step step = Step::WalkAhead;
  // Game time of the last step change; Raise also moves it on with each wheel notch.
  double since = 0.0;
  int notches = 0;
  int cartridges = 0;        // the launcher's, when fire was pressed
  int explosionsBefore = 0;  // counted when the grenade left
} stage;

// Whoever plays: boxes taken and explosions seen.
struct Props {
  engine::Handle<MainCharacter> hero;  // a new hero: a new scene, new props
  // The flag each box showed last frame, kept so that only a change is counted.
  std::map<const QVX::Armory::GenericReinforcementBox*, bool> hidden;
  std::map<const QVX::Armory::ExplosionableObject*, float> counters;
  int pickups = 0;
  int explosions = 0;
} props;

double Now() { return engine::Time::GameTimeAsDouble(); }
engine::InputState& Device() { return engine::Engine::Current().Service<engine::InputSystem>().State(); }
void Go(Step step) {
  stage.step = step;
  stage.since = Now();
}

// Fire is pressed only when the launcher is selected, has ammunition and is held in guard with no
// move to guard still pending.
bool LauncherReady(const MainCharacter& hero) {
  return hero.GetGrenadeLauncherSelected() && !hero.GetWeNeedAmmo() &&
         hero.weaponState == MainCharacter::WeaponState::rifle_guard && !hero.haveToGoToGuardState;
}

// A barrel that is not burning counts as done, even one that never caught fire, so Wait also asks
// for a new explosion.
bool BarrelsDone() {
  for (QVX::Armory::OilBarrel* barrel : engine::GameObject::FindObjectsOfType<QVX::Armory::OilBarrel>())
    if (barrel->onFire) return false;
  return true;
}

}  // namespace

void ResetKitPropsTour() {
  stage = Stage{};
  props = Props{};
}

void BeginKitExplosives() {
  stage = Stage{};
  Go(Step::WalkAhead);
}

bool KitExplosivesFrame(MainCharacter& hero) {
  switch (stage.step) {
    case Step::WalkAhead:
      engine::VirtualInput::SetAxis("Vertical", 1.0f);
      if (hero.GetTransform().Position().z >= kKitGrenadeThrowZ) {
        // The axis was set to 1 just above; zeroing it here stops the walk before the step
        // changes.
        engine::VirtualInput::SetAxis("Vertical", 0.0f);
        Go(Step::Raise);
      }
      break;
    case Step::Raise:
      if (LauncherReady(hero)) {
        Device().SetMouseButton(0, true);
        stage.cartridges = hero.GetActualWeaponActualBullets();
        Go(Step::Throw);
      } else if (!hero.GetGrenadeLauncherSelected() && !hero.haveToGoToGuardState &&
                 stage.notches < kMaxWheelNotches && Now() - stage.since > 0.5) {
        // One notch at a time, more than half a second apart, so that each can take effect before
        // the next.
        Device().AddScroll({0.0f, 1.0f});
        ++stage.notches;
        // This also restarts the kRaiseTime limit: six notches take about 3 s, and the step may
        // then wait 8 s more.
        stage.since = Now();
      } else if (Now() - stage.since > kRaiseTime) {
        Go(Step::Over);
      }
      break;
    case Step::Throw:  // held until the grenade leaves
      // A count below the one noted at the press means the grenade has left; the time limit makes
      // sure the button is released in any case.
      if (hero.GetActualWeaponActualBullets() < stage.cartridges || Now() - stage.since > kThrowTime) {
        Device().SetMouseButton(0, false);
        stage.explosionsBefore = props.explosions;
        Go(Step::Wait);
      }
      break;
    case Step::Wait:
      if ((props.explosions > stage.explosionsBefore && BarrelsDone()) || Now() - stage.since > kBlastWait)
        Go(Step::Over);
      break;
    case Step::Over:
      return true;
  }
  return false;
}

void WatchKitProps() {
  if (MainCharacter* hero = MainCharacter::Singleton.Get(); hero && hero != props.hero.Get()) {
    // The maps are keyed by object address, so entries from the previous hero's scene must go; the
    // two totals carry on.
    props.hero.Reset(hero);
    props.hidden.clear();
    props.counters.clear();
  }
  for (QVX::Armory::GenericReinforcementBox* box :
       engine::GameObject::FindObjectsOfType<QVX::Armory::GenericReinforcementBox>()) {
    // A box seen for the first time starts as false, and only the change to true counts: a box
    // hidden for 100 frames is one pickup.
    bool& wasHidden = props.hidden[box];
    if (box->haveToReappear && !wasHidden) ++props.pickups;
    wasHidden = box->haveToReappear;
  }
  // Only an explosion raises the time between explosions.
  for (const auto& handle : QVX::Armory::ExplosionableObject::explosionableObjectList()) {
    const QVX::Armory::ExplosionableObject* e = handle.Get();
    if (!e) continue;
    // The first sight only records the value. After that, a fall from 0.5 to 0.4 counts nothing,
    // and a rise from 0.1 to 0.5 counts one explosion.
    auto [it, first] = props.counters.emplace(e, e->counterBetweenExplosions);
    if (!first && e->counterBetweenExplosions > it->second) ++props.explosions;
    it->second = e->counterBetweenExplosions;
  }
  engine::RunStats::Set("kit_pickups", std::to_string(props.pickups));
  engine::RunStats::Set("kit_explosions", std::to_string(props.explosions));
}

}  // namespace scenes
