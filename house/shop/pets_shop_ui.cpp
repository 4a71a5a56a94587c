/*
 * Waits out the reset delay in a coroutine on each activation, then zeroes the content's anchored
 * position if set.
 */
#include "house/shop/pets_shop_ui.h"

#include "engine/content.h"
#include "engine/routine.h"

void PetsShopUI::Load(const engine::Values& v) { v.Get("content", content); }

void PetsShopUI::OnEnable() {
  StartCoroutine([](PetsShopUI* self) -> engine::Routine {
    co_await engine::WaitForSeconds{RESET_DELAY};
    if (self->content) self->content->anchoredPosition = engine::Vector2{0, 0};
  }(this));
}
