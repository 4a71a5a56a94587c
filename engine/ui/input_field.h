#pragma once

#include <string>

#include "engine/event.h"
#include "engine/ref.h"
#include "engine/ui/selectable.h"

namespace engine {

class Text;

/// A one-line text field. A tap on it (or `ActivateInputField`) gives it the keyboard focus; at most one
/// field holds the focus. What the player types replaces the field's text (`onValueChanged` with the new
/// text) and the end of the edit (the keyboard's done key) raises `onEndEdit` with the text and takes the
/// focus away. The headless device types through `TypeIntoFocused` (the host's `text` script line).
///
/// In the masked mode (`contentType` Password) the label shows one '*' per character instead of the text;
/// the text itself is only handed to the field's listeners. The field never writes its text to the log.
///
/// Content values: "text", "contentType" ("Standard" or "Password"), "textComponent" (the label, a ref),
/// "placeholder" (a ref to a label shown while the text is empty), "onEndEdit" (bindings, see `UIAction`).
class InputField : public Selectable, public IPointerClickHandler {
 public:
  enum class ContentType { Standard, Password };

  Ref<Text> textComponent;
  Ref<Text> placeholder;
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  /// Replaces the text; `onValueChanged` runs when it changed.
  void SetText(const std::string& text);
  void SetTextWithoutNotify(const std::string& text);

  ContentType contentType() const { return content_type_; }
  void SetContentType(ContentType type);
  /// What the label shows: the text, or one '*' per character while masked.
  std::string DisplayedText() const;

  bool isFocused() const;
  /// Takes the focus (nothing when the field cannot react).
  void ActivateInputField();
  /// Gives the focus up without ending the edit.
  void DeactivateInputField();

  /// The field that holds the focus, or null.
  static InputField* focused();
  /// Types `line` into the focused field as the player would, then ends the edit. False (nothing typed)
  /// when no field holds the focus or it cannot react.
  static bool TypeIntoFocused(const std::string& line);

  void OnPointerClick(PointerEventData& data) override;
  void Awake() override;
  void OnDisable() override;
  void Load(const Values& values) override;

 private:
  void Refresh();
  std::string text_;
  ContentType content_type_ = ContentType::Standard;
  std::vector<int> bound_;
};

}  // namespace engine
