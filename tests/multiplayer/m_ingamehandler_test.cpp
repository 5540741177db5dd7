/*
 * Builds a level handler by hand and checks what its first frame does: create the player and
 * switch the helicopter on, or log a reason and load the menu. BuildHandler does the wiring and
 * wakes the handler, and a single Step then runs that first frame. The player comes from templates
 * registered by the fixture, one with a playercontroller and one without, which decides between
 * success and failure in solo play.
 */
#include "multiplayer/m_ingamehandler.h"

#include "tests/gamesupport/combatstate.h"
#include "tests/gamesupport/gamefixture.h"

using namespace engine;

namespace multiplayertest {

class SoloStart : public gametest::GameFixture {
 protected:
  SoloStart() {
    gametest::ResetCombatState();
    Templates::Register("TestSoloPlayer", [](GameObject& root) { root.AddComponent<playercontroller>(); });
    Templates::Register("NoPlayer", [](GameObject&) {});
  }
  M_IngameHandler* BuildHandler(const char* playerTemplate) {
    GameObject* chopper = GameObject::Create("Chopper");
    chopper->SetActive(false);
    GameObject* o = GameObject::Create("M_IngameHandler");
    // Kept inactive while the fields are set, so the handler wakes with its template and
    // helicopter already in place.
    o->SetActive(false);
    auto* handler = o->AddComponent<M_IngameHandler>();
    handler->Instan_PlayerObj = {playerTemplate};
    handler->ChopperObject = chopper;
    o->SetActive(true);
    return handler;
  }
};

TEST_F(SoloStart, TheFirstFrameCreatesThePlayerAndStartsTheHelicopter) {
  M_IngameHandler* handler = BuildHandler("TestSoloPlayer");
  EXPECT_EQ(M_IngameHandler::mee.Get(), handler);  // published when it wakes
  Step();
  ASSERT_TRUE(handler->MyPlayer_Ref);
  EXPECT_EQ(handler->MyPlayer_Ref.Get(), playercontroller::Obj.Get());
  EXPECT_FALSE(handler->MyPlayer_Ref->GetGameObject().ActiveSelf());  // until the drop lands
  EXPECT_TRUE(handler->ChopperObject->ActiveSelf());
  Step(3);
  // Passing true counts inactive objects too, which matters because the player is still switched
  // off.
  EXPECT_EQ(GameObject::FindObjectsOfType<playercontroller>(true).size(), 1u);
}

// Neither a solo player nor an online match: the level says why and goes home rather
// than fly a helicopter nobody is in, or wait for a match nobody can join.
TEST_F(SoloStart, ALevelThatCanSetUpNeitherModeGoesBackToTheMenu) {
  struct Case {
    bool online;
    const char* playerTemplate;
    const char* why;
  };
  const Case cases[] = {
      {false, "NoPlayer", "has no playercontroller"},
      {true, "TestSoloPlayer", "no room keeper"},
  };
  // A bare scene is enough here: the failing level needs something to load, and the name is what
  // gets checked.
  SceneManager::Register(0, "Menu", [] { GameObject::Create("MenuRoot"); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    loads_.clear();
    Menupage::IsMultiplayer = c.online;
    M_IngameHandler* handler = BuildHandler(c.playerTemplate);
    Step();
    EXPECT_FALSE(handler->MyPlayer_Ref);
    EXPECT_FALSE(handler->ChopperObject->ActiveSelf());
    EXPECT_TRUE(log_.ContainsPart(c.why));
    StepSeconds(0.5);
    EXPECT_EQ(LoadedNames(), std::vector<std::string>{"Menu"});
    Menupage::IsMultiplayer = false;
  }
}

}  // namespace multiplayertest
