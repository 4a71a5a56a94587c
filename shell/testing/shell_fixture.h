#pragma once

#include <string>

#include "engine/testing/engine_fixture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "shell/shell_components.h"

namespace shell::testing {

/// The engine fixture with the shell's component types registered.
class ShellFixture : public engine::testing::EngineFixture {
 protected:
  void RegisterComponents() override {
    EngineFixture::RegisterComponents();
    RegisterShellComponents();
  }

  /// A root canvas of scale 1 over the whole screen.
  static engine::GameObject* MakeCanvas(const std::string& name = "Canvas") {
    auto* go = engine::GameObject::Create(name);
    go->AddComponent<engine::Canvas>();
    return go;
  }
  /// A new object under `parent` with an interface rectangle as `AddRect` makes it.
  static engine::RectTransform* MakeRect(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                                         engine::Vector2 size) {
    auto* go = engine::GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent->transform(), false);
    return AddRect(go, position, size);
  }

  /// An interface rectangle anchored at its parent's bottom left corner, pivot in the middle: under a root
  /// canvas of scale 1, `position` is its centre in screen pixels.
  static engine::RectTransform* AddRect(engine::GameObject* go, engine::Vector2 position, engine::Vector2 size) {
    auto* rt = go->GetComponent<engine::RectTransform>();
    if (!rt) rt = go->AddComponent<engine::RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
  }
};

}  // namespace shell::testing
