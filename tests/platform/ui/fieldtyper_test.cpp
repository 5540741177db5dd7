// Typing into an input field as a keyboard does: a tap through the raycaster starts the
// editing, then each key passes the field's own limit and checks.
#include <string>
#include <vector>

#include "platform/ui/fieldtyper.h"
#include "tests/platform/ui/ui_fixture.h"

namespace engine::testing {
namespace {

class Typing : public UiTest {
 protected:
  Typing() {
    fieldObject->AddComponent<Image>();
    field = fieldObject->AddComponent<InputField>();
  }
  // Types every key of `text`, one a frame, as the runner's script does.
  FieldTyper TypeAll(const std::string& text) {
    FieldTyper typer;
    if (typer.Begin("Name", text))
      while (typer.TypeNext()) Frame();
    return typer;
  }

  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* fieldObject = MakeRect("Name", canvas, {0, 0}, {400, 80});
  InputField* field = nullptr;
};

TEST_F(Typing, EachKeyPassesTheFieldsLimitAndChecks) {
  struct Case {
    const char* what;
    int limit;
    std::string typed;
    std::string text;
    size_t refused;
  };
  const Case cases[] = {
      {"plain name", 0, "Ranger 7", "Ranger 7", 0},
      {"past the limit", 4, "Ranger", "Rang", 2},
      {"whole characters against the limit", 3, "h\xC3\xA9llo", "h\xC3\xA9l", 2},
      {"control characters and a line break", 0, "a\x01" "b\nc\x7F", "abc", 3},
      {"a direction override", 0, "ab\xE2\x80\xAE" "c", "abc", 1},
      {"a broken sequence", 0, "a\xC3" "b", "ab", 1},
      {"a zero-width space and a word joiner", 0, "a\u200b\u2060b", "ab", 2},
      {"joiners and selectors are keys", 0, "a\u200cb\u200dc\ufe0f", "a\u200cb\u200dc\ufe0f", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    field->SetText("");
    field->SetCharacterLimit(c.limit);
    const FieldTyper typer = TypeAll(c.typed);
    EXPECT_EQ(field->GetText(), c.text);
    EXPECT_EQ(typer.Refused(), c.refused);
  }
}

// Keys reach only a field that a tap made edit: not one under another widget, not one
// that is switched off, and not one that stopped editing.
TEST_F(Typing, KeysNeedTheFieldToEdit) {
  std::vector<std::string> heard;
  field->onValueChanged.AddListener([&](std::string s) { heard.push_back(std::move(s)); });
  EXPECT_FALSE(field->TypeCharacter("a"));  // never tapped

  GameObject* cover = MakeImage("Cover", canvas, {0, 0}, {500, 100});
  FieldTyper covered;
  EXPECT_FALSE(covered.Begin("Name", "abc"));
  EXPECT_FALSE(covered.TypeNext());
  EXPECT_TRUE(log.ContainsPart("input field 'Name' is covered by 'Cover'"));
  cover->SetActive(false);

  field->SetInteractable(false);
  EXPECT_FALSE(FieldTyper().Begin("Name", "abc"));
  field->SetInteractable(true);

  FieldTyper typer;
  ASSERT_TRUE(typer.Begin("Name", "abcd"));
  EXPECT_TRUE(typer.TypeNext());
  field->DeactivateInputField();  // editing ends mid-word
  EXPECT_FALSE(typer.TypeNext());
  EXPECT_EQ(field->GetText(), "a");

  ASSERT_TRUE(typer.Begin("Name", "xy"));
  fieldObject->SetActive(false);
  fieldObject->SetActive(true);
  EXPECT_FALSE(field->IsFocused());
  EXPECT_FALSE(typer.TypeNext());
  EXPECT_EQ(heard, std::vector<std::string>{"a"});
}

}  // namespace
}  // namespace engine::testing
