/*
 * Recomputes an element's uniform scale from the canvas width in Awake and every frame, and leaves
 * the scale alone while either transform is missing or the canvas has no width.
 */
#include "shell/screen/scaler_ui.h"

#include "engine/content.h"

void ScalerUI::Load(const engine::Values& v) {
  v.Get("canvasTransform", canvasTransform);
  v.Get("rectTransform", rectTransform);
}

void ScalerUI::Awake() {
  if (!rectTransform) rectTransform = GetComponent<engine::RectTransform>();
  Apply();
}

void ScalerUI::Apply() {
  if (!canvasTransform || !rectTransform) return;
  float canvas = canvasTransform->rect().width;
  if (canvas == 0) return;
  // Canvas 1000 and own width 800 give 200 / 1000 + 1 = 1.2; equal widths give 1.
  float s = (canvas - rectTransform->rect().width) / canvas + 1;
  rectTransform->transform()->SetLocalScale({s, s, s});
}
