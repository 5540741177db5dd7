#pragma once
// The circuit's race referee: counts each car's laps from the waypoints it passes,
// times the hero's laps, gives the finishing places, counts wrecks and the hero's top
// speed, and shows the way back to the menu once the hero has finished.
#include <string>
#include <vector>

#include "platform/core/core.h"

namespace QVX::Garage {
class CarController;
}

namespace scenes {

class KitRaceReferee : public engine::Behaviour {
 public:
  static engine::Handle<KitRaceReferee> Singleton;

  int lapsToRace = 3;
  std::string heroName = "HeroCar";
  std::string backButtonName = "RaceBackToMenu";

  struct Entry {
    engine::Handle<QVX::Garage::CarController> car;
    std::string name;
    int lastIndex = 0;
    int passed = 0;  // waypoints passed as targets
    int laps = 0;
    double lapStart = 0.0;
    int place = 0;  // 0 while racing
    bool wrecked = false;
  };

  void Start() override;
  void Update() override;

  const std::vector<Entry>& Entries() const { return entries_; }
  const Entry* Hero() const;
  int HeroLaps() const;
  int HeroPlace() const;
  bool HeroFinished() const { return HeroPlace() > 0; }
  int Wrecks() const { return wrecks_; }
  float HeroTopSpeedKph() const { return heroTopSpeedKph_; }

 private:
  void Follow(Entry& e, int circuit);
  std::vector<Entry> entries_;
  engine::Handle<engine::GameObject> backButton_;
  int finished_ = 0;
  int wrecks_ = 0;
  float heroTopSpeedKph_ = 0.0f;
};

}  // namespace scenes
