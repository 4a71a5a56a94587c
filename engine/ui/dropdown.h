#pragma once

#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/ref.h"
#include "engine/ui/selectable.h"

namespace engine {

class Text;

/// A drop-down list: a list of option texts, the chosen option's index (`value`) and a caption that shows
/// the chosen option's text. A player's choice (`SetValue`) reports the new index through `onValueChanged`;
/// `SetValueWithoutNotify` changes it silently. The index is kept within the options (0 without options).
/// Content: "options": ["Name", "Date"], "value": 0, "captionText": {"ref": "id"}, and bindings with
/// "onValueChanged": [{"target": {"ref": "id"}, "method": "Name"}] (see `UIAction`).
class Dropdown : public Selectable {
 public:
  Event<int> onValueChanged;
  Ref<Text> captionText;

  const std::vector<std::string>& options() const { return options_; }
  /// Replaces the options; the value is clamped to the new list and the caption refreshed, silently.
  void SetOptions(std::vector<std::string> options);
  void AddOptions(const std::vector<std::string>& options);
  void ClearOptions();

  int value() const { return value_; }
  /// Chooses an option as a player would: raises `onValueChanged` when the index changes (nothing when the
  /// drop-down is not interactable).
  void SetValue(int value);
  void SetValueWithoutNotify(int value);
  /// The chosen option's text; empty without options.
  std::string captionString() const;

  void Awake() override;
  void Load(const Values& values) override;

 private:
  void Apply(int value, bool notify);
  std::vector<std::string> options_;
  int value_ = 0;
  std::vector<int> bound_;
};

}  // namespace engine
