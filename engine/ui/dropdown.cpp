/*
 * Keeps the chosen index, the caption and the listeners in step by sending changes through Apply,
 * which clamps, refreshes and optionally notifies. Load stores the index as it comes; Awake then
 * brings it into range.
 */
#include "engine/ui/dropdown.h"

#include "engine/content.h"
#include "engine/ui/graphic.h"

namespace engine {

void Dropdown::SetOptions(std::vector<std::string> options) {
  options_ = std::move(options);
  // With index 4 and two new options the index becomes 1, without an event.
  Apply(value_, false);
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
  options_.insert(options_.end(), options.begin(), options.end());
  Apply(value_, false);
}

void Dropdown::ClearOptions() { SetOptions({}); }

void Dropdown::SetValue(int value) {
  if (!IsInteractable()) return;
  Apply(value, true);
}

void Dropdown::SetValueWithoutNotify(int value) { Apply(value, false); }

std::string Dropdown::captionString() const {
  if (value_ < 0 || value_ >= static_cast<int>(options_.size())) return {};
  return options_[static_cast<size_t>(value_)];
}

void Dropdown::Apply(int value, bool notify) {
  int last = static_cast<int>(options_.size()) - 1;
  // The upper bound goes first: without options `last` is -1, and the next check lifts the index
  // back to 0.
  if (value > last) value = last;
  if (value < 0) value = 0;
  bool changed = value != value_;
  value_ = value;
  if (captionText) captionText->text = captionString();
  // Raised last, so listeners already see the new value and caption.
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Dropdown::Awake() { Apply(value_, false); }

void Dropdown::Load(const Values& v) {
  Selectable::Load(v);
  v.Get("options", options_);
  v.Get("value", value_);
  v.Get("captionText", captionText);
  if (!v.Has("onValueChanged")) return;
  // Drops the listeners of an earlier load so they don't fire twice; those added by code stay.
  for (int id : bound_) onValueChanged.Remove(id);
  bound_.clear();
  for (auto& action : UIAction::ReadList(v, "onValueChanged", "UI.Dropdown"))
    bound_.push_back(onValueChanged.Add([action](int) { action.Invoke("UI.Dropdown"); }));
}

}  // namespace engine
