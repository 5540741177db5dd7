/*
 * Checks that a text of timed lines is parsed into device input and named actions, and that the
 * actions play at their frames. The first tests stay with the parser: what it takes, and the exact
 * message for what it refuses. The later ones move the parsed actions into a player and tick it
 * before each engine step, so the effect of an action due at frame N can be read before that frame
 * is stepped.
 */
#include "app/inputscript.h"

#include <gtest/gtest.h>

#include "platform/core/core.h"
#include "platform/ui/ui.h"

namespace {

using namespace engine;

TEST(InputScript, ReadsEveryActionKind) {
  std::string error;
  auto script = app::ParseInputScript(
      "# a comment\n"
      "\n"
      "0.5 key-down W\n"
      "1 key-up W\n"
      "@3 mouse-move 10 20\n"
      "1.5 mouse-down\n"
      "1.5 mouse-up 1\n"
      "1.6 scroll -1\n"
      "2 touch-begin 0 100 200\n"
      "2.1 touch-move 0 110 200\n"
      "2.2 touch-end 0\n"
      "3 axis Horizontal -0.5\n"
      "3 button-press Jump\n"
      "4 click PlayBtn\n"
      "@5 send Player DamagePlayer 10\n"
      "6 send Player Heal\n",
      &error);
  ASSERT_TRUE(script) << error;
  // The comment and the blank line yield nothing. Eleven of the other fourteen lines are device
  // input; the click and the two sends land in actions, in the order written.
  EXPECT_EQ(script->input->Pending(), 11u);
  ASSERT_EQ(script->actions.size(), 3u);
  EXPECT_FALSE(script->actions[0].byFrame);
  EXPECT_DOUBLE_EQ(script->actions[0].time, 4.0);
  EXPECT_TRUE(script->actions[1].byFrame);
  EXPECT_EQ(script->actions[1].frame, 5u);
}

TEST(InputScript, RefusesABadLineByItsNumber) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"x click A", "input script line 1: time 'x' is not a number of seconds"},
      {"1 click A\n-2 click B", "input script line 2: time '-2' is not a number of seconds"},
      {"@-1 click A", "input script line 1: frame '@-1' is not @N"},
      {"1", "input script line 1: no action"},
      {"1 key-down Banana", "input script line 1: unknown key 'Banana'"},
      {"1 mouse-down 7", "input script line 1: mouse button must be 0, 1 or 2"},
      {"1 touch-begin 0 1", "input script line 1: cannot read '1 touch-begin 0 1'"},
      {"1 send Player", "input script line 1: cannot read '1 send Player'"},
      {"1 scroll up", "input script line 1: cannot read '1 scroll up'"},
      {"1 type NameInput", "input script line 1: cannot read '1 type NameInput'"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(app::ParseInputScript(c.text, &error)) << c.text;
    EXPECT_EQ(error, c.error);
  }
}

TEST(InputScript, NamesTheKeypadDigitsApartFromTheMainRow) {
  std::string error;
  auto script = app::ParseInputScript("0 key-down Keypad0\n0 key-down Keypad9\n1 key-up 7\n", &error);
  ASSERT_TRUE(script) << error;
  EXPECT_EQ(script->input->Pending(), 3u);
  // The whole word must match: this is not read as Keypad1 with a 0 left over.
  EXPECT_FALSE(app::ParseInputScript("1 key-down Keypad10", &error));
  EXPECT_EQ(error, "input script line 1: unknown key 'Keypad10'");
}

// Registering Hit under its name lets the send line reach it; total sums the calls, so a repeated
// one shows.
class Counter : public Component {
 public:
  float total = 0.0f;
  static void RegisterMethods(MethodTable& t) { t.Add("Hit", &Counter::Hit); }
  void Hit(float amount) { total += amount; }
};

TEST(InputScript, CallsAnOperationByNameOnceWhenItsFrameComes) {
  Engine engine;
  Debug::SetQuiet(true);
  auto* counter = GameObject::Create("Target")->AddComponent<Counter>();
  std::string error;
  auto script = app::ParseInputScript("@3 send Target Hit 2.5\n@3 send Missing Hit 1\n", &error);
  ASSERT_TRUE(script) << error;
  app::ActionPlayer player(std::move(script->actions));
  LogCapture log;
  for (int frame = 1; frame <= 5; ++frame) {
    player.Tick();  // before frame `frame`
    // The call comes in the third Tick: 0 at frames 1 and 2, then 2.5. A second call would make it
    // 5.
    EXPECT_FLOAT_EQ(counter->total, frame >= 3 ? 2.5f : 0.0f) << frame;
    engine.Step(1.0f / 60.0f);
  }
  EXPECT_EQ(log.Count("input script: no active object 'Missing'"), 1);
}

// The text is the rest of the line, inner spaces kept; after the tap, one key lands
// before each frame.
TEST(InputScript, TypesTheRestOfTheLineOneKeyAFrame) {
  Engine engine;
  Debug::SetQuiet(true);
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<GraphicRaycaster>();
  GameObject* name = GameObject::Create("Name", &canvas->GetTransform());
  RectTransform::Of(*name).SetSizeDelta({400, 80});
  name->AddComponent<Image>();
  InputField* field = name->AddComponent<InputField>();
  std::string error;
  auto script = app::ParseInputScript("@2 type Name  Ra nge  \n", &error);
  ASSERT_TRUE(script) << error;
  app::ActionPlayer player(std::move(script->actions));
  std::vector<std::string> seen;
  for (int frame = 1; frame <= 9; ++frame) {
    player.Tick();
    seen.push_back(field->GetText());
    engine.Step(1.0f / 60.0f);
  }
  // The tap falls in the second Tick and R shows after the third, so the six characters are
  // complete at frame 8. The spaces around the text are dropped.
  EXPECT_EQ(seen, (std::vector<std::string>{"", "", "R", "Ra", "Ra ", "Ra n", "Ra ng", "Ra nge", "Ra nge"}));
}

}  // namespace
