/*
 * Copies the scroll bar's position to the scroll view each frame, once both references are set.
 */
#include "shell/screen/ui_scrollbar_fix.h"

#include "engine/content.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scrollbar.h"

void UIScrollbarFix::Load(const engine::Values& v) {
  v.Get("scrollRect", scrollRect);
  v.Get("scrollbar", scrollbar);
}

void UIScrollbarFix::Update() {
  if (!scrollRect || !scrollbar) return;
  // Value 0.6 with size 0.4 gives 0.6 - 0.2 = 0.4.
  scrollRect->SetNormalizedPosition({0.0f, scrollbar->value() - scrollbar->size / 2});
}
