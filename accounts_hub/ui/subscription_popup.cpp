/*
 * Takes a popup from being switched on to its destruction: enabling draws a canvas order, showing
 * tweens the holder into place, and closing shuts off input before a fade whose completion
 * destroys the object. Buttons bound in content reach the same methods through `InvokeAction`. The
 * three references read in `Load` may be missing, and the methods then skip the step that needs
 * them.
 */
#include "accounts_hub/ui/subscription_popup.h"

#include "accounts_hub/hub_data/subscription_utils.h"
#include "engine/content.h"
#include "engine/device.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace Pipwick::SubscriptionUI {

std::string SubscriptionPopup::GetPopupName(const std::string& name) {
  return engine::Screen::width() < engine::Screen::height() ? name + "Portrait" : name;
}

void SubscriptionPopup::OnEnable() {
  if (rootCanvas) rootCanvas->sortingOrder = SubscriptionUtils::TakeCanvasSortOrder();
}

void SubscriptionPopup::OnDisable() {
  if (!OnClosed.Empty()) OnClosed.Invoke();
}

void SubscriptionPopup::Show() {
  if (!holder) return;
  // The holder must be put below the screen before the tween is made: with a height of 1000 it
  // starts at y = -2100 and rises to 0.
  holder->anchoredPosition.y = -SLIDE_SCREENS * static_cast<float>(engine::Screen::height());
  engine::UITweens::AnchoredPositionY(holder.get(), 0, SLIDE_TIME).SetEase(engine::Ease::InOutSine);
}

void SubscriptionPopup::StopInput() {
  if (!rootCanvasGroup) return;
  rootCanvasGroup->interactable = false;
  rootCanvasGroup->blocksRaycasts = false;
}

void SubscriptionPopup::Close() {
  if (IsDestroyPending()) return;
  // -1 means that no fade has been started yet.
  if (closingAnimID > 0 && engine::Tweens::IsTweening(closingAnimID)) return;
  StopInput();
  // Without a canvas group there is nothing to fade, so the popup goes at once.
  if (!rootCanvasGroup) {
    engine::Destroy(gameObject());
    return;
  }
  // The object may be gone before the fade ends, so the callback holds a reference it can test.
  engine::Ref<engine::GameObject> popup(gameObject());
  closingAnimID = engine::UITweens::Alpha(rootCanvasGroup.get(), 0, SLIDE_TIME)
                      .SetEase(engine::Ease::InOutSine)
                      .OnComplete([popup] {
                        if (popup) engine::Destroy(popup.get());
                      })
                      .id();
}

bool SubscriptionPopup::InvokeAction(const std::string& method) {
  if (method == "Show") {
    Show();
  } else if (method == "Close") {
    Close();
  } else if (method == "OnClickClose") {
    OnClickClose();
  } else {
    return false;
  }
  return true;
}

void SubscriptionPopup::Load(const engine::Values& v) {
  v.Get("rootCanvas", rootCanvas);
  v.Get("holder", holder);
  v.Get("rootCanvasGroup", rootCanvasGroup);
}

}  // namespace Pipwick::SubscriptionUI
