/*
 * Keeps a field's text, its label and the keyboard focus in step. The setters call `Refresh`,
 * which redraws the label and the placeholder. The focus lives outside the fields in one shared
 * reference, so giving it to one field takes it from another. `TypeIntoFocused` joins the two: it
 * sets the text, releases the focus, then reports the end.
 */
#include "engine/ui/input_field.h"

#include "engine/content.h"
#include "engine/process_state.h"
#include "engine/ui/graphic.h"

namespace engine {
namespace {

Ref<InputField>& Focus() {
  static Ref<InputField> focus;
  return focus;
}
ProcessState::Registrar reset("engine::InputField", [] { Focus() = nullptr; }, 0);

// Characters, not bytes: a UTF-8 lead byte starts each one.
size_t CharacterCount(const std::string& text) {
  // The five bytes C3 A9 74 C3 A9 count as 3: both A9 bytes are skipped.
  size_t n = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

void InputField::SetText(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  Refresh();
  onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(const std::string& text) {
  text_ = text;
  Refresh();
}

void InputField::SetContentType(ContentType type) {
  content_type_ = type;
  Refresh();
}

std::string InputField::DisplayedText() const {
  if (content_type_ == ContentType::Password) return std::string(CharacterCount(text_), '*');
  return text_;
}

bool InputField::isFocused() const { return Focus().get() == this; }

void InputField::ActivateInputField() {
  // A field that cannot react leaves the focus with its present holder.
  if (IsInteractable()) Focus() = this;
}

void InputField::DeactivateInputField() {
  // Without the check, disabling one field would clear another's focus.
  if (isFocused()) Focus() = nullptr;
}

InputField* InputField::focused() { return Focus().get(); }

bool InputField::TypeIntoFocused(const std::string& line) {
  Ref<InputField> field = Focus().get();
  if (!field || !field->IsInteractable()) return false;
  field->SetText(line);
  // A listener of `onValueChanged` may have destroyed the field; the line was typed, but no end is
  // raised.
  if (!field) return true;
  // Released first, so a listener of `onEndEdit` can focus another field and have it stay focused.
  field->DeactivateInputField();
  // A copy, as a listener may change `text_` while the event is still running.
  std::string ended = field->text_;
  field->onEndEdit.Invoke(ended);
  return true;
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

// `Load` reads the values without drawing them; this brings the label in line.
void InputField::Awake() { Refresh(); }

void InputField::OnDisable() {
  Selectable::OnDisable();
  DeactivateInputField();
}

void InputField::Refresh() {
  if (textComponent) textComponent->text = DisplayedText();
  if (placeholder) placeholder->SetEnabled(text_.empty());
}

void InputField::Load(const Values& v) {
  Selectable::Load(v);
  v.Get("text", text_);
  v.GetEnum("contentType", content_type_, {{"Standard", ContentType::Standard}, {"Password", ContentType::Password}});
  v.Get("textComponent", textComponent);
  v.Get("placeholder", placeholder);
  if (v.Has("onEndEdit")) {
    // Loading again replaces the bindings that came from content; listeners added by code stay.
    for (int id : bound_) onEndEdit.Remove(id);
    bound_.clear();
    for (auto& action : UIAction::ReadList(v, "onEndEdit", "UI.InputField"))
      bound_.push_back(onEndEdit.Add([action](const std::string&) { action.Invoke("UI.InputField"); }));
  }
}

}  // namespace engine
