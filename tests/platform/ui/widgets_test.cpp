/*
 * Checks what UI widgets do with the values they are given: clamping, NaN, rounding, character
 * limits, change events and sizing an image from a registered sprite. The widget tests share a
 * fixture that builds a canvas with one 100 by 100 object, and each test adds the components it
 * needs to that object. A test then calls setters and reads the getters back, or lets a listener
 * append to a local vector, which also pins the number and order of notifications. The event test
 * needs no canvas and works on a bare Event<int>.
 */
#include <cmath>
#include <functional>

#include "tests/platform/ui/ui_fixture.h"

namespace engine::testing {
namespace {

class Widgets : public UiTest {
 protected:
  // Members are initialised in declaration order, so the canvas has to stay above the object that
  // takes it as parent.
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* object = MakeRect("Widget", canvas, {0, 0}, {100, 100});
};

TEST_F(Widgets, UnitValuesAreClampedAndNanReadsZero) {
  auto* image = object->AddComponent<Image>();
  auto* bar = object->AddComponent<Scrollbar>();
  auto* group = object->AddComponent<CanvasGroup>();
  auto* scroll = object->AddComponent<ScrollRect>();
  struct Field {
    const char* name;
    std::function<void(float)> set;
    std::function<float()> get;
  };
  // The lambdas hold the local pointers by reference, so the table is only usable inside this
  // test. Six rows times four values give 24 checks.
  const Field fields[] = {
      {"fill amount", [&](float v) { image->SetFillAmount(v); }, [&] { return image->FillAmount(); }},
      {"scrollbar value", [&](float v) { bar->SetValue(v); }, [&] { return bar->Value(); }},
      {"scrollbar size", [&](float v) { bar->SetSize(v); }, [&] { return bar->Size(); }},
      {"group alpha", [&](float v) { group->SetAlpha(v); }, [&] { return group->Alpha(); }},
      {"scroll x", [&](float v) { scroll->SetHorizontalNormalizedPosition(v); },
       [&] { return scroll->HorizontalNormalizedPosition(); }},
      {"scroll y", [&](float v) { scroll->SetVerticalNormalizedPosition(v); },
       [&] { return scroll->VerticalNormalizedPosition(); }},
  };
  // NaN fails every comparison, so a clamp built on comparisons alone can let it through; the last
  // pair demands 0 instead. The outputs are exact binary floats, which makes EXPECT_EQ fit.
  const std::pair<float, float> values[] = {{-0.5f, 0.0f}, {0.25f, 0.25f}, {1.5f, 1.0f}, {std::nanf(""), 0.0f}};
  for (const Field& f : fields) {
    for (auto [in, out] : values) {
      f.set(in);
      EXPECT_EQ(f.get(), out) << f.name << " set to " << in;
    }
  }
}

TEST_F(Widgets, ValueEventsFireOnlyOnChange) {
  auto* bar = object->AddComponent<Scrollbar>();
  std::vector<float> heard;
  bar->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
  // The listener gets the clamped value, not the argument: 2 is heard as 1.
  bar->SetValue(2.0f);
  bar->SetValue(3.0f);  // clamps to the same 1
  bar->SetValue(0.5f);
  EXPECT_EQ(heard, (std::vector<float>{1.0f, 0.5f}));

  auto* toggle = object->AddComponent<Toggle>();
  std::vector<bool> flips;
  toggle->onValueChanged.AddListener([&](bool on) { flips.push_back(on); });
  // A new toggle starts on, so this call is silent. The first false flips it and is heard, the
  // second changes nothing, which leaves one entry.
  toggle->SetIsOn(true);
  toggle->SetIsOn(false);
  toggle->SetIsOn(false);
  EXPECT_EQ(flips, std::vector<bool>{false});
}

TEST_F(Widgets, SliderClampsToItsBoundsAndRoundsWholeNumbers) {
  auto* slider = object->AddComponent<Slider>();
  slider->SetMinValue(0.0f);
  slider->SetMaxValue(10.0f);
  struct Case {
    bool whole;
    float in, out;
  };
  // The whole-number rows pin rounding of halves to the even neighbour: 2.5 gives 2 while 3.5
  // gives 4. Rounding halves up would turn 2.5 into 3.
  const Case cases[] = {{false, -1.0f, 0.0f}, {false, 12.0f, 10.0f}, {false, 2.25f, 2.25f},
                        {true, 2.25f, 2.0f},  {true, 2.5f, 2.0f},   {true, 3.5f, 4.0f}};
  for (const Case& c : cases) {
    slider->SetWholeNumbers(c.whole);
    slider->SetValue(c.in);
    EXPECT_EQ(slider->Value(), c.out) << c.in << (c.whole ? " whole" : "");
  }
}

TEST_F(Widgets, NarrowingTheSliderBoundsClampsAndNotifies) {
  auto* slider = object->AddComponent<Slider>();
  slider->SetMaxValue(100.0f);
  slider->SetValue(80.0f);
  std::vector<float> heard;
  // Added after the setup, so the 80 is not heard. What is heard comes from the bounds alone, as
  // SetValue is not called again.
  slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
  slider->SetMaxValue(50.0f);
  EXPECT_EQ(slider->Value(), 50.0f);
  slider->SetMinValue(60.0f);  // minimum above maximum: the minimum wins, as clamp checks it first
  EXPECT_EQ(slider->Value(), 60.0f);
  EXPECT_EQ(heard, (std::vector<float>{50.0f, 60.0f}));
}

TEST_F(Widgets, InputFieldLimitCountsCharactersNotBytes) {
  auto* field = object->AddComponent<InputField>();
  std::vector<std::string> changes;
  field->onValueChanged.AddListener([&](std::string s) { changes.push_back(std::move(s)); });
  field->SetCharacterLimit(4);
  // The é takes two bytes, so a limit of 4 keeps five bytes here. A hex escape runs on through
  // every hex digit; this one ends because l is none, but a letter from a to f would need a split
  // literal.
  field->SetText("h\xC3\xA9llo");  // "héllo"
  EXPECT_EQ(field->GetText(), "h\xC3\xA9ll");
  // Each sign takes three bytes: 12 of the 15 bytes stay.
  field->SetText("\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC");  // five euro signs
  EXPECT_EQ(field->GetText(), "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC");
  field->SetCharacterLimit(2);  // cuts what is there
  EXPECT_EQ(field->GetText(), "\xE2\x82\xAC\xE2\x82\xAC");
  // A negative limit is stored as 0, and 0 means unlimited, as the longer text below shows.
  field->SetCharacterLimit(-3);
  EXPECT_EQ(field->CharacterLimit(), 0);
  field->SetText("no limit now");
  EXPECT_EQ(field->GetText(), "no limit now");
  // Three SetText calls and the cut from four signs to two make four; the change to -3 leaves the
  // text alone and is not heard.
  EXPECT_EQ(changes.size(), 4u);
}

TEST_F(Widgets, InputFieldEndEditHearsTheText) {
  auto* field = object->AddComponent<InputField>();
  std::string ended;
  field->onEndEdit.AddListener([&](std::string s) { ended = std::move(s); });
  field->SetText("Ranger");
  EXPECT_EQ(ended, "");
  field->DeactivateInputField();
  EXPECT_EQ(ended, "Ranger");
}

TEST(EventTest, ListenersMayRemoveThemselvesAndOthersWhileInvoked) {
  Event<int> e;
  std::vector<std::string> calls;
  // Declared before the listeners, which capture them by reference: `later` gets its id only after
  // the first lambda exists, and a copy would still hold 0.
  int self = 0, later = 0;
  self = e.AddListener([&](int) {
    calls.push_back("self");
    e.RemoveListener(self);
    e.RemoveListener(later);
    e.AddListener([&](int) { calls.push_back("added"); });
  });
  later = e.AddListener([&](int) { calls.push_back("later"); });
  e.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"self", "later"}));  // this call runs the list it started with
  calls.clear();
  e.Invoke(2);
  // One "added" only, since the first listener ran once before it was removed.
  EXPECT_EQ(calls, std::vector<std::string>{"added"});
  EXPECT_FALSE(e.RemoveListener(self));
  e.RemoveAllListeners();
  EXPECT_EQ(e.ListenerCount(), 0);
}

TEST_F(Widgets, NativeSizeComesFromTheSpriteTable) {
  SpriteSizes::Register("icon_medkit", {64, 48});
  auto* image = object->AddComponent<Image>();
  RectTransform& rt = RectTransform::Of(*object);
  // Stretched anchors first, so that the test sees SetNativeSize pull the maximum back onto the
  // minimum. With both at one point the size delta is the whole size, hence the 64 by 48 rect.
  rt.SetAnchorMin({0, 0});
  rt.SetAnchorMax({1, 1});
  image->SetSprite("icon_medkit");
  image->SetNativeSize();
  EXPECT_EQ(rt.SizeDelta(), Vector2(64, 48));
  EXPECT_EQ(rt.AnchorMax(), Vector2(0, 0));
  EXPECT_EQ(rt.GetRect().Size(), Vector2(64, 48));

  // A sprite without a registered size leaves the rect as it was and logs the sprite's and the
  // object's names.
  image->SetSprite("unknown_sprite");
  image->SetNativeSize();
  EXPECT_EQ(rt.SizeDelta(), Vector2(64, 48));
  EXPECT_TRUE(log.Contains("SetNativeSize: no size known for sprite 'unknown_sprite' on 'Widget'"));
}

}  // namespace
}  // namespace engine::testing
