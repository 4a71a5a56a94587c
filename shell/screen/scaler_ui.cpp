#include "shell/screen/scaler_ui.h"

#include "engine/content.h"
#include "shell/interface_access.h"

void ScalerUI::Load(const engine::Values& v) {
  v.Get("canvasTransform", canvasTransform);
  v.Get("rectTransform", rectTransform);
}

void ScalerUI::Awake() {
  if (!rectTransform) rectTransform = gameObject();
  Apply();
}

void ScalerUI::Apply() {
  engine::Vector2 canvas, own;
  auto& ui = InterfaceAccess::Get();
  if (!canvasTransform || !rectTransform || !ui.GetSize(canvasTransform, canvas) || !ui.GetSize(rectTransform, own) ||
      canvas.x == 0)
    return;
  float s = (canvas.x - own.x) / canvas.x + 1;
  rectTransform->transform()->SetLocalScale({s, s, s});
}
