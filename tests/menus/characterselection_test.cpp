// The character carousel, its purchases and its arrows.
#include <string>

#include "tests/gamesupport/menufixture.h"

using namespace engine;

namespace {

class CharacterPageTest : public gametest::MenuFixture {
 protected:
  void SetUp() override {
    OpenMenu();
    ASSERT_TRUE(UiDriver::Click("SoloBtn"));
    StepSeconds(1.2);
    ASSERT_TRUE(Showing(Page()));
  }
  static Characterselection* Page() { return Characterselection::mee.Get(); }
  static GameObject* Model(int i) { return Page()->Characters.at(static_cast<size_t>(i)).Get(); }
  static Button* Arrow(const Handle<Image>& image) { return image->GetComponent<Button>(); }
  static int Price(int i) { return Page()->Charprices.at(static_cast<size_t>(i)); }
  // Steps the carousel and waits until its arrows and switch-offs are done.
  void Press(const char* button) {
    ASSERT_TRUE(UiDriver::Click(button)) << button;
    // The arrows stay locked for about half a second and the model left behind goes off after one
    // second, so 1.1 s outlasts both and the next Press finds its button ready. A failed ASSERT
    // above leaves only this helper, and the calling test goes on.
    StepSeconds(1.1);
  }
};

TEST_F(CharacterPageTest, TheFirstCharacterIsOwnedAndTheSecondIsForSale) {
  EXPECT_EQ(Characterselection::Charindexvalue, 0);
  EXPECT_TRUE(Showing(Page()->Gunselectionpage));
  EXPECT_FALSE(Showing(Page()->Buytbutton));
  EXPECT_TRUE(Model(0)->ActiveSelf());
  Press("CharNextBtn");
  EXPECT_EQ(Characterselection::Charindexvalue, 1);
  // The buy button and the way on to the guns take each other's place, depending on whether the
  // shown character is owned.
  EXPECT_TRUE(Showing(Page()->Buytbutton));
  EXPECT_FALSE(Showing(Page()->Gunselectionpage));
  EXPECT_EQ(TextOf(Page()->_Pricetext), std::to_string(Price(1)));
  EXPECT_FALSE(UiDriver::Click("CharGunsBtn"));  // a locked character leads nowhere
}

TEST_F(CharacterPageTest, ALockedCharacterCostsItsPriceAndThenLeadsOn) {
  Press("CharNextBtn");
  struct Case {
    int cash;
    bool bought;
  };
  // The order matters: one short of the price must leave the character locked, so that the second
  // case can still buy it. The exact price is enough and leaves 0 cash, while the refused purchase
  // leaves the cash as it was.
  for (const Case c : {Case{Price(1) - 1, false}, Case{Price(1), true}}) {
    PlayerPrefs::SetInt(Upgradepage::Totalcash, c.cash);
    const std::string before = PlayerPrefs::GetString(Upgradepage::Charactersunlocked);
    Page()->CheckCashfunc();
    const int clicks = Clicks();
    ASSERT_TRUE(UiDriver::Click("CharBuyBtn"));
    Step();
    EXPECT_EQ(Clicks() - clicks, 1);
    EXPECT_EQ(Characterselection::IsCharacterOwned(1), c.bought) << c.cash;
    EXPECT_EQ(Upgradepage::CheckCash(), c.bought ? 0 : c.cash);
    EXPECT_EQ(TextOf(Page()->Availablecahtext), std::to_string(Upgradepage::CheckCash()));
    EXPECT_EQ(Showing(Page()->Gunselectionpage), c.bought);
    if (!c.bought) {
      EXPECT_EQ(PlayerPrefs::GetString(Upgradepage::Charactersunlocked), before);
    }
  }
  // The string has 16 places, one per character: the purchase turned the second one to 1 and left
  // the other 14 at 0.
  EXPECT_EQ(PlayerPrefs::GetString(Upgradepage::Charactersunlocked), "11" + std::string(14, '0'));
  EXPECT_TRUE(UiDriver::Click("CharGunsBtn"));
}

TEST_F(CharacterPageTest, TheArrowsDimAndLockAtTheEnds) {
  // There are six models, 0 to 5. Four presses reach character 4, so the click below is the step
  // onto the last one and can be watched before its waits have run out.
  for (int i = 0; i < 4; ++i) Press("CharNextBtn");
  ASSERT_EQ(Characterselection::Charindexvalue, 4);
  ASSERT_TRUE(UiDriver::Click("CharNextBtn"));
  // No time has been stepped since the click, so the dimming is immediate, while unlocking waits
  // for the step to end.
  EXPECT_FLOAT_EQ(Page()->Nextbutton->GetColor().a, 0.5f);
  EXPECT_FLOAT_EQ(Page()->Previousbutton->GetColor().a, 1.0f);
  EXPECT_FALSE(Arrow(Page()->Nextbutton)->Interactable());  // both wait for the step
  // Just past the half second after which the arrows come back: only Previous does, as there is
  // nothing after character 5.
  StepSeconds(0.52);
  EXPECT_FALSE(Arrow(Page()->Nextbutton)->Interactable());
  EXPECT_TRUE(Arrow(Page()->Previousbutton)->Interactable());
  // Next at the last character moves nothing.
  Arrow(Page()->Nextbutton)->SetInteractable(true);
  // The arrow was switched on by hand so that the click gets through to the carousel's own check
  // at the end.
  Press("CharNextBtn");
  EXPECT_EQ(Characterselection::Charindexvalue, 5);
  EXPECT_TRUE(Model(5)->ActiveSelf());
}

TEST_F(CharacterPageTest, PrevAtTheFirstCharacterSwitchesOffItsNeighbour) {
  // Model 1 would be off here. Switching it on shows that Prev at character 0 still slides out and
  // switches off the model on the right, though the index does not move.
  Model(1)->SetActive(true);
  Arrow(Page()->Previousbutton)->SetInteractable(true);
  ASSERT_TRUE(UiDriver::Click("CharPrevBtn"));
  EXPECT_EQ(Characterselection::Charindexvalue, 0);
  StepSeconds(0.5);
  EXPECT_LT(Model(1)->GetTransform().LocalPosition().x, -1.0f);  // on its way to -5
  EXPECT_TRUE(Model(1)->ActiveSelf());
  // 0.5 + 0.52 = 1.02 s after the click, just past the switch-off at one second.
  StepSeconds(0.52);
  EXPECT_FALSE(Model(1)->ActiveSelf());
  EXPECT_TRUE(Model(0)->ActiveSelf());
  EXPECT_NEAR(Model(0)->GetTransform().LocalPosition().x, 0.0f, 1e-3f);
  EXPECT_FALSE(Arrow(Page()->Previousbutton)->Interactable());
}

// The switch-off a second after each step is for the model that step left, whatever
// the carousel did in between: never the shown one, never one past either end.
TEST_F(CharacterPageTest, QuickStepsSwitchOffTheModelsTheyLeft) {
  struct Case {
    std::vector<const char*> steps;  // each 0.52 s after the one before
    int selected;
  };
  const Case cases[] = {
      {{"CharNextBtn", "CharPrevBtn"}, 0},                 // back onto the model the first step left
      {{"CharNextBtn", "CharNextBtn"}, 2},                 // two models left, both switched off
      {{"CharNextBtn", "CharNextBtn", "CharPrevBtn"}, 1},  // there and back again
  };
  for (const Case& c : cases) {
    // Each case starts at character 0 with only its model on, whatever the case before left
    // behind.
    Characterselection::Charindexvalue = 0;
    for (int i = 0; i < 6; ++i) Model(i)->SetActive(i == 0);
    Page()->Activatebtns();
    for (const char* step : c.steps) {
      ASSERT_TRUE(UiDriver::Click(step)) << step;
      // Long enough for the arrows to unlock, but shorter than the one second to the switch-off,
      // so the next step comes while the last one's switch-off is still due. In the first case
      // model 0 is left at 0 s and shown again at 0.52 s, so the switch-off due at 1 s must spare
      // it.
      StepSeconds(0.52);
    }
    // Lets the last step's switch-off run as well, before the models are compared.
    StepSeconds(1.5);
    EXPECT_EQ(Characterselection::Charindexvalue, c.selected);
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(Model(i)->ActiveSelf(), i == c.selected) << "model " << i << " after " << c.steps.size();
  }
  EXPECT_FALSE(log_.ContainsPart("out of range"));
}

TEST_F(CharacterPageTest, ASwitchOffByNameAtEitherEndDoesNothing) {
  Page()->Deactiveplayerprev();  // the neighbour of 0 on the left does not exist
  EXPECT_TRUE(Model(0)->ActiveSelf());
  // Only the index is set and no model is moved, so model 0 stays the one that is on. The
  // neighbour to the right of 5 would be 6, which does not exist.
  Characterselection::Charindexvalue = 5;
  Page()->Deactiveplayernext();
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Model(i)->ActiveSelf(), i == 0) << i;
}

TEST_F(CharacterPageTest, AShortStoredUnlockStringCountsTheMissingCharactersAsNotOwned) {
  // Position 1 is stored as owned and position 2 is past the end of the string, so the second
  // press must show a character for sale.
  PlayerPrefs::SetString(Upgradepage::Charactersunlocked, "11");
  PlayerPrefs::SetInt(Upgradepage::Totalcash, 0);
  Press("CharNextBtn");
  EXPECT_TRUE(Showing(Page()->Gunselectionpage));
  Press("CharNextBtn");
  EXPECT_TRUE(Showing(Page()->Buytbutton));
  EXPECT_EQ(TextOf(Page()->_Pricetext), std::to_string(Price(2)));
}

TEST_F(CharacterPageTest, EachModelTakesItsPoseWhenItComesOn) {
  Press("CharNextBtn");
  EXPECT_TRUE(log_.Contains("character pose 1"));
}

}  // namespace
