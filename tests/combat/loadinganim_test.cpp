/*
 * Runs the loading screen from a small menu scene and watches its number until the target scene
 * takes over. The bar starts inactive, so a test can set the static Levelname first and then begin
 * the load by activating the object.
 */
#include "combat/loadinganim.h"

#include "tests/gamesupport/gamefixture.h"

using namespace engine;

namespace {

class LoadingBar : public gametest::GameFixture {
 protected:
  LoadingBar() {
    SceneManager::Register(0, "Menu", [this] {
      GameObject* o = GameObject::Create("Loadinganim");
      bar_ = o->AddComponent<Loadinganim>();
      bar_->_ProgressBarSlider = GameObject::Create("Bar", &o->GetTransform())->AddComponent<Image>();
      bar_->_Loadingnumbertext = GameObject::Create("Number", &o->GetTransform())->AddComponent<Text>();
      o->SetActive(false);
    });
    SceneManager::Register(1, "2-GamePlay", [] { GameObject::Create("Arena"); });
    SceneManager::LoadScene(0);
    Step();
  }
  Loadinganim* bar_ = nullptr;
};

TEST_F(LoadingBar, ShowsTenAsSoonAsTheLoadStartsAndNeverMoreThanAHundred) {
  Loadinganim::Levelname = "2-GamePlay";
  bar_->GetGameObject().SetActive(true);
  Step();
  EXPECT_EQ(bar_->_Loadingnumbertext->GetText(), "10");
  std::vector<std::string> numbers;
  // The bar goes away with the menu scene; the handle then turns false and ends the loop before a
  // dead object is read.
  Handle<Loadinganim> live(bar_);
  while (live && SceneManager::GetActiveScene().name != "2-GamePlay") {
    numbers.push_back(live->_Loadingnumbertext->GetText());
    const int n = std::stoi(numbers.back());
    EXPECT_GE(n, 10);
    EXPECT_LE(n, 100);
    Step();
  }
  EXPECT_EQ(SceneManager::GetActiveScene().name, "2-GamePlay");
  // More than one reading shows that the load was watched over several frames.
  EXPECT_GT(numbers.size(), 1u);
}

// Relies on Levelname being empty when the test begins. The null _async shows that no load was
// even requested.
TEST_F(LoadingBar, AnEmptyLevelNameDoesNothing) {
  bar_->GetGameObject().SetActive(true);
  StepSeconds(1.0);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Menu");
  EXPECT_FLOAT_EQ(bar_->_ProgressBarSlider->FillAmount(), 0.0f);
  EXPECT_EQ(bar_->_async, nullptr);
}

}  // namespace
