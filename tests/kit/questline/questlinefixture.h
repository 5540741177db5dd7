#pragma once
// A mission scene in pieces: the HUD with its mission panels and score line, a camera
// and a minimap, the one who drives (the hero or the vehicle it is in), the handler and
// missions, all in a fresh data folder with both save files read from scratch.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kit/combat/mainhud.h"
#include "kit/fieldkit/minimapindicator.h"
#include "kit/foundations/fadeable.h"
#include "kit/foundations/genericmaincharacter.h"
#include "kit/foundations/normalmaterial.h"
#include "kit/questline/genericmission.h"
#include "kit/questline/missionhandler.h"
#include "kit/world/missiondisksaver.h"
#include "kit/world/savegameshandler.h"
#include "platform/files/files.h"
#include "platform/physics/boxcollider.h"
#include "platform/ui/image.h"
#include "platform/ui/rawimage.h"
#include "platform/ui/text.h"
#include "minimapscene.h"
#include "tests/kit/combat/herofixture.h"

// A mission whose work is done the moment it starts working: the base timeline alone.
class QuickMission : public QVX::Questline::GenericMission {
 public:
  void DoWorkingThings() override { Finish(); }
};

class QuestlineTest : public HeroTest {
 public:
  using GenericMission = QVX::Questline::GenericMission;
  using MissionHandler = QVX::Questline::MissionHandler;
  using State = GenericMission::cState;
  using Kind = QVX::Generic::GenericMainCharacter::cControllableType;

 protected:
  QuestlineTest() { DropSaveSingletons(); }
  ~QuestlineTest() override {
    engine::Files::SetWriteFault({});
    DropSaveSingletons();
  }
  // What a new run of the program starts from: nothing of the save files in memory.
  static void DropSaveSingletons() {
    QVX::Questline::MissionDiskSaver::Unload();
    QVX::Questline::SavegamesHandler::Unload();
  }

  // The program stops and starts again on the same folder: the scene goes, and the
  // save files are read afresh by the next scene's handler.
  void NewRun() {
    std::vector<engine::GameObject*> roots;
    for (const auto& o : engine_.Objects())
      if (!o->GetTransform().Parent()) roots.push_back(o.get());
    for (engine::GameObject* o : roots) engine::Destroy(o);
    Frames(1);
    DropSaveSingletons();
  }

  // The HUD, the camera, a minimap, the driver and the handler; the missions come after.
  void MakeScene() {
    using engine::GameObject;
    engine_.BeginBuild();
    GameObject::Create("StrokeBG")->AddComponent<QVX::Generic::Fadeable>();
    GameObject* hud = GameObject::Create("HUD");
    GameObject::Create("BasicMessage", &hud->GetTransform())->AddComponent<engine::Text>();
    GameObject* panels = GameObject::Create("MissionsContainer", &hud->GetTransform());
    auto panel = [&](const char* name) {
      GameObject* o = GameObject::Create(name, &panels->GetTransform());
      o->AddComponent<QVX::Basics::NormalMaterial>();
      return o;
    };
    panel("MissionDescriptionText")->AddComponent<engine::Text>();
    panel("MissionDescriptionBG")->AddComponent<engine::RawImage>();
    panel("MissionStartingButton")->AddComponent<engine::Image>();
    panel("MissionMinimalInformationText")->AddComponent<engine::Text>();
    panel("MisisionSpecificInformationText")->AddComponent<engine::Text>();
    GameObject* scores = GameObject::Create("ScoresContainer", &hud->GetTransform());
    GameObject::Create("ScoreText", &scores->GetTransform())->AddComponent<engine::Text>();
    hud_ = hud->AddComponent<QVX::Armory::MainHUD>();

    MakeCameraAndMinimap();

    GameObject* driver = GameObject::Create("CharacterRigidBody");
    driver_ = driver->AddComponent<QVX::Generic::GenericMainCharacter>();
    heroBody_ = driver->AddComponent<engine::BoxCollider>();

    GameObject* h = GameObject::Create("MissionHandler");
    handler_ = h->AddComponent<MissionHandler>();
    handler_->genericEnemiesIndicator = "EnemyIcon";
    engine_.EndBuild();
  }

  // A mission of kind T at the origin; `set` fills its scene fields before it wakes.
  template <class T>
  T* MakeMission(const std::string& name, int index, const std::function<void(T&)>& set = {}) {
    engine_.BeginBuild();
    T* m = engine::GameObject::Create(name)->template AddComponent<T>();
    m->index = index;
    if (set) set(*m);
    engine_.EndBuild();
    return m;
  }

  // The hero stands in the marker's trigger and presses M.
  void StartAtMarker(GenericMission& mission) {
    mission.OnTriggerStay(*heroBody_);
    Device().SetKey(engine::KeyCode::M, true);
    Frames(1);
    Device().SetKey(engine::KeyCode::M, false);
  }
  // Frames until the mission reaches `state`, at most `limit`; the frames it took.
  int FramesUntil(const GenericMission& mission, State state, int limit = 400) {
    int n = 0;
    while (mission.state != state && n < limit) {
      Frames(1);
      ++n;
    }
    return n;
  }

  std::string Specific() const { return hud_->MisisionSpecificInformationText->GetText(); }
  std::string Minimal() const { return hud_->MissionMinimalInformationText->GetText(); }
  std::string Description() const { return hud_->MissionDescriptionText->GetText(); }
  std::string Score() const { return hud_->ScoreText->GetText(); }

  static int32_t Money() { return QVX::Questline::SavegamesHandler::LoadIfNotExists().parameters.playerMoney; }
  // What lies on disk now.
  std::vector<std::string> DiskLines(const char* file) const {
    auto r = engine::Files::ReadLines(configFolder_.Dir() / file);
    return r.Ok() ? r.Value() : std::vector<std::string>{};
  }
  std::string DiskFlagLine(int index) const {
    const auto lines = DiskLines("_Missions.dat");
    return index < static_cast<int>(lines.size()) ? lines[static_cast<size_t>(index)] : "";
  }
  std::string DiskMoney() const {
    const auto lines = DiskLines("____SaveGames.dat");
    return lines.empty() ? "" : lines[0];
  }
  void WriteMissionFile(const std::string& text) const {
    ASSERT_EQ(engine::Files::WriteAllText(configFolder_.Dir() / "_Missions.dat", text), engine::FileStatus::Ok);
  }

  QVX::Armory::MainHUD* hud_ = nullptr;
  QVX::Generic::GenericMainCharacter* driver_ = nullptr;
  engine::BoxCollider* heroBody_ = nullptr;
  MissionHandler* handler_ = nullptr;
};
