/*
 * Drives a field through its public calls and checks its label, its events and the shared focus,
 * then checks where a grid puts its cells. The field tests share one small scene with the content
 * type filled in. The grid test loads its own and rebuilds the layout at once instead of waiting
 * for a frame to end.
 */
#include "engine/ui/input_field.h"

#include "engine/testing/engine_fixture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

class InputFieldTest : public testing::EngineFixture {
 protected:
  InputField* MakeField(const char* contentType) {
    // The content type is spliced into the JSON as it is, so it must need no escaping.
    LoadScene(std::string(R"({"objects": [{"name": "Canvas", "components": [{"type": "UI.Canvas"}, {"type": "UI.RectTransform"}],
      "children": [{"id": "f", "name": "Field", "components": [{"type": "UI.RectTransform"},
        {"type": "UI.InputField", "contentType": ")") + contentType + R"(", "textComponent": {"ref": "label"}}],
        "children": [{"id": "label", "name": "Label", "components": [{"type": "UI.RectTransform"}, {"type": "UI.Text"}]}]}]}]})");
    return GameObject::Find("Field")->GetComponent<InputField>();
  }
};

TEST_F(InputFieldTest, TypingReplacesTheTextThenEndsTheEdit) {
  InputField* field = MakeField("Standard");
  std::vector<std::string> events;
  field->onValueChanged.Add([&](const std::string& t) { events.push_back("changed " + t); });
  // Records the focus as seen inside the listener, which shows that it is released before the
  // event runs.
  field->onEndEdit.Add([&](const std::string& t) { events.push_back("ended " + t + " focused " + std::to_string(field->isFocused())); });
  // With no field focused the line is dropped; the exact list of events below would show any it
  // had raised.
  EXPECT_FALSE(InputField::TypeIntoFocused("nobody listens"));
  field->ActivateInputField();
  EXPECT_EQ(InputField::focused(), field);
  EXPECT_TRUE(InputField::TypeIntoFocused("  two words "));
  EXPECT_EQ(events, (std::vector<std::string>{"changed   two words ", "ended   two words  focused 0"}));
  EXPECT_EQ(field->textComponent->text, "  two words ");
  EXPECT_EQ(InputField::focused(), nullptr);
  // The end of the edit took the focus, so it must be given again for the next check to prove
  // anything.
  field->ActivateInputField();
  field->gameObject()->SetActive(false);
  EXPECT_EQ(InputField::focused(), nullptr) << "a hidden field gives the focus up";
  field->ActivateInputField();
  EXPECT_EQ(InputField::focused(), nullptr) << "and cannot take it";
}

TEST_F(InputFieldTest, TheMaskedModeShowsOneStarACharacter) {
  InputField* field = MakeField("Password");
  struct Case {
    const char* text;
    const char* shown;
  };
  // The last case is five bytes but three characters; `t` is no hex digit, so it ends the escape
  // before it.
  for (auto [text, shown] : std::initializer_list<Case>{{"abc", "***"}, {"", ""}, {"a b", "***"}, {"\xc3\xa9t\xc3\xa9", "***"}}) {
    field->SetText(text);
    EXPECT_EQ(field->textComponent->text, shown) << text;
    EXPECT_EQ(field->text(), text);
  }
  field->SetContentType(InputField::ContentType::Standard);
  // Masking left the text itself alone, so the change of mode is enough to bring it back to the
  // label.
  EXPECT_EQ(field->textComponent->text, "\xc3\xa9t\xc3\xa9");
}

TEST_F(InputFieldTest, AGridOfFixedRowsFillsRowByRow) {
  LoadScene(R"({"objects": [{"name": "Canvas", "components": [{"type": "UI.Canvas"}, {"type": "UI.RectTransform"}],
    "children": [{"name": "Grid", "components": [{"type": "UI.RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0, 1]},
      {"type": "UI.GridLayoutGroup", "cellSize": [100, 40], "spacing": [10, 5], "constraint": "FixedRowCount", "constraintCount": 2}],
      "children": [{"name": "A", "components": [{"type": "UI.RectTransform"}]}, {"name": "B", "components": [{"type": "UI.RectTransform"}]},
                   {"name": "C", "components": [{"type": "UI.RectTransform"}]}]}]}]})");
  auto* grid = GameObject::Find("Grid");
  // Three children over two rows: 3 / 2 rounded up is 2 columns.
  EXPECT_EQ(grid->GetComponent<GridLayoutGroup>()->ColumnCount(), 2);
  LayoutRebuilder::ForceRebuildLayoutImmediate(grid->GetComponent<RectTransform>());
  auto pos = [](const char* n) { return GameObject::Find(n)->GetComponent<RectTransform>()->anchoredPosition; };
  // Positions are the cells' middles from the grid's top left corner: A at 100 / 2 and -40 / 2, B
  // at 50 + 100 + 10 = 160, C one row down at -20 - 40 - 5 = -65.
  EXPECT_EQ(pos("A"), (Vector2{50, -20}));
  EXPECT_EQ(pos("B"), (Vector2{160, -20}));
  EXPECT_EQ(pos("C"), (Vector2{50, -65}));
  EXPECT_EQ(GameObject::Find("C")->GetComponent<RectTransform>()->sizeDelta, (Vector2{100, 40}));
}

}  // namespace
}  // namespace engine
