// Immediate-mode drawing: what a component draws in a frame is that frame's record.
#include "platform/ui/immediategui.h"
#include "tests/platform/ui/ui_fixture.h"

namespace engine::testing {
namespace {

// Draws from Update, so one engine step gives one box followed by one label, or nothing once draw
// is false.
class Drawer : public Behaviour {
 public:
  bool draw = true;
  void Update() override {
    if (!draw) return;
    GUI::Box({10, 20, 3, 30}, "", {.background = "white", .fontSize = 0, .textColor = Color::White()});
    GUI::Label({20, 680, 100, 50}, "30/90", {.background = "", .fontSize = 20, .textColor = Color::White()});
  }
};

TEST_F(UiTest, EachFrameRecordsOnlyWhatWasDrawnInIt) {
  auto* drawer = GameObject::Create("Drawer")->AddComponent<Drawer>();
  Frame();
  Frame();
  // Two frames have drawn four items in total, so a size of two shows that the second frame
  // started a new record instead of adding to the first.
  const std::vector<GUIDraw>& drawn = GUI::Drawn();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].kind, GUIDraw::Kind::Box);
  EXPECT_EQ(drawn[0].rect, (Rect{10, 20, 3, 30}));
  EXPECT_EQ(drawn[0].style.background, "white");
  EXPECT_EQ(drawn[1].kind, GUIDraw::Kind::Label);
  EXPECT_EQ(drawn[1].text, "30/90");
  EXPECT_EQ(drawn[1].style.fontSize, 20);
  drawer->draw = false;
  Frame();
  // A frame without any drawing still clears what the frame before it left.
  EXPECT_TRUE(GUI::Drawn().empty());
}

}  // namespace
}  // namespace engine::testing
