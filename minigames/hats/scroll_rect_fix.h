#pragma once

#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/event_system.h"
#include "engine/ui/scroll_rect.h"

/// On an item of a scrolled list that takes pointer events itself: it passes every begin-drag, drag and
/// end-drag it receives on to the list (`mainScroll`, the hat game's sticker strip when left unset), so a
/// drag that starts on the item still scrolls the list.
///
/// Content fields: "mainScroll".
class ScrollRectFix : public engine::Component,
                      public engine::IInitializePotentialDragHandler,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler {
 public:
  engine::Ref<engine::ScrollRect> mainScroll;

  void OnInitializePotentialDrag(engine::PointerEventData& data) override;
  void OnBeginDrag(engine::PointerEventData& data) override;
  void OnDrag(engine::PointerEventData& data) override;
  void OnEndDrag(engine::PointerEventData& data) override;

  void Load(const engine::Values& values) override;
  void Start() override;
};
