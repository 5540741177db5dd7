/*
 * Keeps one entry per car and, each frame, turns changes in the car's waypoint index into
 * waypoints passed, laps and a finishing place. The entries are gathered once, in Start, so a car
 * created later is not followed. The hero is picked out by object name, and its finish brings up
 * the back button, whose release leads to the menu.
 */
#include "scenes/kit/kitracereferee.h"

#include <fmt/format.h>

#include "kit/foundations/sceneconnector.h"
#include "kit/garage/carcontroller.h"
#include "kit/garage/carmanager.h"
#include "platform/input/virtualinput.h"
#include "platform/physics/rigidbody.h"

namespace scenes {

using QVX::Garage::CarController;

engine::Handle<KitRaceReferee> KitRaceReferee::Singleton;

void KitRaceReferee::Start() {
  Singleton.Reset(this);
  for (CarController* car : engine::GameObject::FindObjectsOfType<CarController>()) {
    Entry e;
    e.car.Reset(car);
    e.name = car->GetGameObject().Name();
    e.lastIndex = car->GetActualWayPointIndex();
    entries_.push_back(e);
  }
  // The handle is kept so that Follow can show the button again once it is hidden.
  backButton_.Reset(engine::GameObject::Find(backButtonName));
  if (engine::GameObject* back = backButton_.Get()) back->SetActive(false);
}

const KitRaceReferee::Entry* KitRaceReferee::Hero() const {
  for (const Entry& e : entries_)
    if (e.name == heroName) return &e;
  return nullptr;
}

int KitRaceReferee::HeroLaps() const {
  const Entry* hero = Hero();
  return hero ? hero->laps : 0;
}

// Returns 0 both while the hero is racing and when there is no hero, so HeroFinished is false in
// either case.
int KitRaceReferee::HeroPlace() const {
  const Entry* hero = Hero();
  return hero ? hero->place : 0;
}

void KitRaceReferee::Follow(Entry& e, int circuit) {
  CarController* car = e.car.Get();
  if (!car) return;
  const int index = car->GetActualWayPointIndex();
  if (index != e.lastIndex) {
    // The index only moves on by one waypoint at a time, wrapping at the circuit's end.
    e.passed += (index - e.lastIndex + circuit) % circuit;
    e.lastIndex = index;
    // A lap is over each time the car crosses the first waypoint again; the first
    // crossing starts the clock.
    const double now = engine::Time::GameTimeAsDouble();
    // With 16 waypoints, a step from 15 to 0 adds (0 - 15 + 16) % 16 = 1. One passed gives 0 laps,
    // 17 gives 1 and 49 gives 3.
    const int laps = e.passed > 0 ? (e.passed - 1) / circuit : 0;
    if (e.passed == 1) e.lapStart = now;
    // Once a place is given the laps stand still, so a car that drives on cannot finish twice.
    if (laps > e.laps && e.place == 0) {
      e.laps = laps;
      engine::Debug::Log(fmt::format("Lap {} of {}: {:.2f} s", laps, e.name, now - e.lapStart));
      e.lapStart = now;
      if (e.laps >= lapsToRace) {
        // Cars that finish in the same frame are placed in the order of the entries.
        e.place = ++finished_;
        engine::Debug::Log(fmt::format("{} finishes in place {}", e.name, e.place));
        if (e.name == heroName)
          if (engine::GameObject* back = backButton_.Get()) back->SetActive(true);
      }
    }
  }
  const bool wrecked = car->GetDestroyed();
  // Counts the change, not the state: a car restored and destroyed again adds a second wreck.
  if (wrecked && !e.wrecked) {
    ++wrecks_;
    engine::Debug::Log(e.name + " is wrecked");
  }
  e.wrecked = wrecked;
  // The factor 3.6 turns metres per second into km/h: 10 becomes 36.
  if (e.name == heroName)
    if (engine::Rigidbody* body = car->Rigidbody.Get())
      heroTopSpeedKph_ = std::max(heroTopSpeedKph_, engine::Vec3::Magnitude(body->Velocity()) * 3.6f);
}

void KitRaceReferee::Update() {
  QVX::Garage::CarManager* manager = QVX::Garage::CarManager::Singleton.Get();
  // Zero without a manager or waypoints; the check below then keeps Follow from dividing by zero.
  const int circuit = manager ? manager->WayPointCount() : 0;
  if (circuit > 0)
    for (Entry& e : entries_) Follow(e, circuit);
  if (HeroFinished() && engine::VirtualInput::GetButtonUp(backButtonName))
    if (QVX::Generic::SceneConnector* connector = QVX::Generic::SceneConnector::Singleton.Get()) connector->GoToMenu();
}

}  // namespace scenes
