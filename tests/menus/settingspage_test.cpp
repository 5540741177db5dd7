// Sound on and off from the settings popup.
#include "platform/audio/audiolistener.h"
#include "tests/gamesupport/menufixture.h"

using namespace engine;

namespace {

class SettingsTest : public gametest::MenuFixture {
 protected:
  static Settingspage* Settings() { return Settingspage::Obj.Get(); }
  // An ASSERT here ends only this helper, not the test that called it.
  void OpenSettings() {
    ASSERT_TRUE(UiDriver::Click("SettingsBtn"));
    Step();
    ASSERT_TRUE(Showing(Settings()));
  }
};

// The visible button names the action it offers, not the current state: with sound on, Soundoff
// shows; once muted, Soundon takes its place.
TEST_F(SettingsTest, TheShownButtonIsTheOneThatChangesTheSound) {
  OpenMenu();
  OpenSettings();
  EXPECT_TRUE(Showing(Settings()->Soundoff));
  EXPECT_FALSE(Showing(Settings()->Soundon));
  ASSERT_TRUE(UiDriver::Click("SoundoffBtn"));
  EXPECT_TRUE(Settingspage::IsMute);
  EXPECT_FLOAT_EQ(AudioListener::Volume(), 0.0f);
  EXPECT_TRUE(Showing(Settings()->Soundon));
  EXPECT_FALSE(Showing(Settings()->Soundoff));
  ASSERT_TRUE(UiDriver::Click("SoundonBtn"));
  EXPECT_FALSE(Settingspage::IsMute);
  EXPECT_FLOAT_EQ(AudioListener::Volume(), 1.0f);
  EXPECT_TRUE(Showing(Settings()->Soundoff));
}

TEST_F(SettingsTest, MutingOutlastsALevelAndTheReturnToTheMenu) {
  OpenMenu();
  OpenSettings();
  ASSERT_TRUE(UiDriver::Click("SoundoffBtn"));
  SceneManager::LoadScene(kGamePlayIndex);
  StepSeconds(1.0);
  EXPECT_FLOAT_EQ(AudioListener::Volume(), 0.0f);
  // Opening the menu again must not reset the sound: the buttons have to follow the kept mute
  // state, not their first-start look.
  OpenMenu();
  EXPECT_FLOAT_EQ(AudioListener::Volume(), 0.0f);
  OpenSettings();
  EXPECT_TRUE(Showing(Settings()->Soundon));
  EXPECT_FALSE(Showing(Settings()->Soundoff));
}

TEST_F(SettingsTest, ClosingLeavesTheMenuUp) {
  OpenMenu();
  OpenSettings();
  ASSERT_TRUE(UiDriver::Click("SettingsCloseBtn"));
  // Just past the 1.0 s after which SettingsCloseBtn takes the popup away.
  StepSeconds(1.1);
  EXPECT_FALSE(Showing(Settings()));
  EXPECT_TRUE(Showing(Menupage::Obj.Get()));
  // A visible menu is not enough; it has to take clicks again.
  EXPECT_TRUE(UiDriver::Click("SoloBtn"));
}

}  // namespace
