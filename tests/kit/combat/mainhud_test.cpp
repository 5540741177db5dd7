/*
 * Builds the mission part of the HUD six times, once complete and once without each of its five
 * panels, and checks that the HUD accepts the set only when nothing is missing.
 */
#include "kit/combat/mainhud.h"

#include "herofixture.h"
#include "kit/foundations/normalmaterial.h"
#include "platform/ui/image.h"
#include "platform/ui/rawimage.h"

using QVX::Armory::MainHUD;

namespace {
const char* const kPanels[] = {"MissionDescriptionText", "MissionDescriptionBG", "MissionStartingButton",
                               "MissionMinimalInformationText", "MisisionSpecificInformationText"};
}  // namespace

TEST_F(HeroTest, MissionPanelsWorkAsAWholeSetOrNotAtAll) {
  // -1 matches no index, so the first pass builds all five panels.
  for (int missing = -1; missing < 5; ++missing) {
    MainHUD* hud = nullptr;
    engine_.BeginBuild();
    engine::GameObject* root = engine::GameObject::Create("HUD");
    engine::GameObject* container = engine::GameObject::Create("MissionsContainer", &root->GetTransform());
    // Starts far off screen; a HUD with the full set brings the container to 0, otherwise it stays
    // at -5000.
    container->GetTransform().SetLocalPosition({0.0f, -5000.0f, 0.0f});
    for (int i = 0; i < 5; ++i) {
      if (i == missing) continue;
      engine::GameObject* panel = engine::GameObject::Create(kPanels[i], &container->GetTransform());
      if (i == 1) panel->AddComponent<engine::RawImage>();
      else if (i == 2) panel->AddComponent<engine::Image>();
      else panel->AddComponent<engine::Text>();
      panel->AddComponent<QVX::Basics::NormalMaterial>();
    }
    // Added after the panels, so they exist when the HUD looks for them.
    hud = root->AddComponent<MainHUD>();
    engine_.EndBuild();
    EXPECT_EQ(hud->missionHUDExists, missing < 0) << missing;
    EXPECT_EQ(container->GetTransform().LocalPosition().y, missing < 0 ? 0.0f : -5000.0f) << missing;
    hud->ShowMissionMinimalInformationText("go", 1.0f);  // harmless without the set
    Frames(1);
    // Switched off so that this HUD does not keep running beside the next one.
    root->SetActive(false);
  }
}
