/*
 * Fills the kit's scene registry and looks scenes up in it by name, so RegisterKitScenes has to
 * run before the other functions can find anything. KitTourSceneIndex decides which names can be
 * played, and both KitSceneRefusal and StartKitIn rely on its answer. StartKitIn does not load the
 * chosen scene itself: it boots scene 0 and leaves a component behind that redirects the
 * connector's pending load.
 */
#include "scenes/kit/kitscenes.h"

#include "kit/foundations/kitsceneregistry.h"
#include "kit/foundations/sceneconnector.h"
#include "platform/core/core.h"
#include "scenes/kit/kitairscenes.h"
#include "scenes/kit/kitbiketrack.h"
#include "scenes/kit/kitbootscene.h"
#include "scenes/kit/kitcity.h"
#include "scenes/kit/kitlevelmenuscene.h"
#include "scenes/kit/kitmenuscene.h"
#include "scenes/kit/kitracescene.h"
#include "scenes/kit/kitshowroomscenes.h"
#include "scenes/kit/kittestscene.h"
#include "scenes/kit/kitwavearena.h"

namespace scenes {

void RegisterKitScenes() {
  using QVX::Basics::KitSceneRegistry;
  // Indices 0 and 1 are relied on elsewhere: StartKitIn boots 0, the back-to-menu handler loads 1,
  // and names below KitTestSceneIndex are refused as roads.
  KitSceneRegistry::Register(0, "KitBoot", BuildKitBootScene);
  KitSceneRegistry::Register(1, "KitMenu", BuildKitMenuScene);
  KitSceneRegistry::Register(KitTestSceneIndex, "KitTestScene", BuildKitTestScene);
  KitSceneRegistry::Register(KitRaceSceneIndex, "KitRace", BuildKitRaceScene);
  RegisterKitShowroomScenes();
  RegisterKitAirScenes();
  KitSceneRegistry::Register(KitBikeTrackSceneIndex, "KitBikeTrack", BuildKitBikeTrack);
  KitSceneRegistry::Register(KitWaveArenaIndex, "KitWaveArena", BuildKitWaveArena);
  KitSceneRegistry::Register(KitLevelMenuIndex, "KitLevelMenu", BuildKitLevelMenuScene);
  KitSceneRegistry::Register(KitCitySceneIndex, KitCitySceneName, BuildKitCityScene);
}

}  // namespace scenes

namespace scenes {

int PrintKitScenes(std::ostream& out) {
  for (const auto& [index, entry] : QVX::Basics::KitSceneRegistry::Scenes()) out << index << " " << entry.name << "\n";
  return 0;
}

std::string KitSceneRefusal(const std::string& name) {
  if (KitTourSceneIndex(name) >= 0) return "";
  for (const auto& [index, entry] : QVX::Basics::KitSceneRegistry::Scenes())
    if (entry.name == name)
      return "'" + name + "' is where every kit run " + (index == 0 ? "boots" : "starts its roads") +
             ", not a road of its own: name a scene the kit menu leads to (see ironquake kit --list)";
  return "no kit scene named '" + name + "' (see ironquake kit --list)";
}

namespace {

// Kept alive over the boot: waits for the connector's first frame, then turns its
// pending load of the menu toward the scene asked for.
class KitStart : public engine::Component {
 public:
  int scene = 1;

  void Update() override {
    QVX::Generic::SceneConnector* connector = QVX::Generic::SceneConnector::Singleton.Get();
    // Until a load is pending there is no target to change, so the component tries again next
    // frame.
    if (!connector || !connector->levelToLoad) return;
    connector->GoToLevelByIndex(scene);  // a pending load only changes its target
    // One redirect is enough; if it stayed, it would also divert later loads, such as the way back
    // to the menu.
    engine::Destroy(&GetGameObject());
  }
};

}  // namespace

// Expects a name that KitSceneRefusal accepts, since an unknown one would hand the connector -1 as
// its target.
void StartKitIn(const std::string& name) {
  engine::SceneManager::LoadScene(0);
  engine::GameObject* starter = engine::GameObject::Create("KitStart");
  engine::DontDestroyOnLoad(starter);
  starter->AddComponent<KitStart>()->scene = KitTourSceneIndex(name);
}

int KitTourSceneIndex(const std::string& name) {
  if (name.empty()) return KitTestSceneIndex;
  for (const auto& [index, entry] : QVX::Basics::KitSceneRegistry::Scenes())
    if (entry.name == name && index >= KitTestSceneIndex) return index;
  return -1;
}

}  // namespace scenes
