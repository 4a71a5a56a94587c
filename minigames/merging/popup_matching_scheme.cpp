/*
 * Passes set-up on to the list items, skipping empty references, and turns the "Close" action into
 * Hide; other action names are reported as not handled.
 */
#include "minigames/merging/popup_matching_scheme.h"

#include "engine/content.h"

void PopupMatchingScheme::Load(const engine::Values& v) {
  PopupBase::Load(v);
  v.Get("items", items);
}

void PopupMatchingScheme::Init() {
  for (auto& item : items)
    if (item) item->Init();
}

void PopupMatchingScheme::Start() {
  if (state == PopupState::Inactive) PopupBase::Start();
}

bool PopupMatchingScheme::InvokeAction(const std::string& method) {
  if (method != "Close") return false;
  Hide();
  return true;
}
