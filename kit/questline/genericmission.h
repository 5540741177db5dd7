#pragma once
// A marked place of a kit scene that the hero walks into and starts: it runs through
// start, work, finish and pay, and its kind decides the work. The handler enables at
// most one mission at a time; a mission that pays marks itself done in the mission file
// and never runs again.
#include <string>

#include "kit/foundations/genericobjectbase.h"

namespace engine {
class Collider;
}
namespace QVX::Basics {
class NormalMaterial;
}
namespace QVX::Fieldkit {
class MiniMapIndicator;
}

namespace QVX::Questline {

class MissionHandler;

class GenericMission : public QVX::Generic::GenericObjectBase {
 public:
  enum class cState { inactive = 0, initialising = 1, working = 2, finishing = 3, paying = 4, done = 5 };

  static constexpr float FINISHING_AND_PAYING_TIME = 2.0f;
  static constexpr float TRIGGER_STAY_TIME = 0.5f;    // the start input counts this long after the hero left
  static constexpr float DESCRIPTION_TIME = 0.2f;
  static constexpr float STARTING_TEXT_TIME = 2.0f;
  static constexpr float ENDING_TEXT_TIME = 4.0f;
  static constexpr float FAILED_TEXT_TIME = 4.0f;
  static constexpr float MARKER_FADE_SPEED = 4.0f;
  static constexpr const char* START_BUTTON = "MissionStartingButton";

  int index = -1;  // its flag's place in the mission file; -1 keeps it out of the handler's control
  std::string missionText = "UNDEFINED";
  int missionPayment = 500;
  bool missionEnabled = false;  // set by the handler
  bool showAdsOnEnd = false;
  bool startingTextOn = true;
  bool startingSoundOn = true;  // sounds have no effect
  bool endingTextOn = true;
  bool endingSoundOn = true;
  engine::Handle<GenericMission> linkedMission;  // started, forced, when this one pays
  bool cantBeStarted = true;                     // while set, the description shows at the marker
  cState state = cState::inactive;
  float counterFinishingAndPaying = FINISHING_AND_PAYING_TIME;
  float weAreInsideMissionTriggerCounter = 0.0f;
  // The marker's own minimap indicator, made on the mission's first frame.
  engine::Handle<QVX::Fieldkit::MiniMapIndicator> minimapIndicator;

  void StartExtended() override;
  void Update() override;
  void OnTriggerStay(engine::Collider& other) override;

  virtual void LoadGenericSpecifics() {}
  virtual void LoadSpecifics() {}
  virtual void ContactTriggerReached() {}
  virtual void Reset() {}
  virtual void DoWorkingThings() {}

  bool GetToDoMission() const { return state == cState::inactive; }
  bool GetWeAreInsideAMission() const { return state != cState::inactive && state != cState::done; }
  bool GetActualMissionWorking() const { return GetWeAreInsideAMission(); }
  bool VisibleInMap() const;

  void InitialiseMissionWhenItsPossible(bool force);
  void Finish();
  void Fail();

 private:
  void UpdateMarkerFading();
  void Pay();

  engine::Handle<QVX::Basics::NormalMaterial> markerFader_;
};

}  // namespace QVX::Questline
