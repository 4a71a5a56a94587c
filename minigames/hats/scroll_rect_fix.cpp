/*
 * Hands an item's drag events on to a scroll list, which comes from the content or, failing that,
 * from the controller at start; without a list the events are dropped.
 */
#include "minigames/hats/scroll_rect_fix.h"

#include "engine/content.h"
#include "minigames/hats/postcard_controller.h"

void ScrollRectFix::Load(const engine::Values& v) { v.Get("mainScroll", mainScroll); }

void ScrollRectFix::Start() {
  if (!mainScroll)
    if (auto* game = PostcardController::instance()) mainScroll = game->scrollRect;
}

void ScrollRectFix::OnInitializePotentialDrag(engine::PointerEventData& data) {
  if (mainScroll && mainScroll->isActiveAndEnabled()) mainScroll->OnInitializePotentialDrag(data);
}
void ScrollRectFix::OnBeginDrag(engine::PointerEventData& data) {
  if (mainScroll && mainScroll->isActiveAndEnabled()) mainScroll->OnBeginDrag(data);
}
void ScrollRectFix::OnDrag(engine::PointerEventData& data) {
  if (mainScroll && mainScroll->isActiveAndEnabled()) mainScroll->OnDrag(data);
}
void ScrollRectFix::OnEndDrag(engine::PointerEventData& data) {
  // Passed on even to a disabled list, so a drag it has already begun still gets its end.
  if (mainScroll) mainScroll->OnEndDrag(data);
}
