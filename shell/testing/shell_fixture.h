#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/testing/engine_fixture.h"
#include "shell/interface_access.h"
#include "shell/shell_components.h"

namespace shell::testing {

/// A stand-in interface layer: an element's anchored position is its transform's local x and y (the
/// canvas at the origin, one unit per pixel); sizes, tints, texts, clicks and toggles are kept per object.
class FakeInterface : public InterfaceAccess {
 public:
  std::map<const engine::GameObject*, engine::Vector2> sizes;
  std::map<const engine::GameObject*, engine::Color> colors;
  std::map<const engine::GameObject*, std::string> texts;
  std::map<const engine::GameObject*, int> clicks;
  std::map<const engine::GameObject*, bool> toggles;

  void AddRect(engine::GameObject* go, engine::Vector2 anchored, engine::Vector2 size) {
    go->transform()->SetLocalPosition({anchored.x, anchored.y, 0});
    sizes[go] = size;
  }

  bool GetAnchoredPosition(engine::GameObject* go, engine::Vector2& out) override {
    if (!sizes.count(go)) return false;
    out = engine::Vector2(go->transform()->localPosition());
    return true;
  }
  bool SetAnchoredPosition(engine::GameObject* go, engine::Vector2 p) override {
    if (!sizes.count(go)) return false;
    auto l = go->transform()->localPosition();
    go->transform()->SetLocalPosition({p.x, p.y, l.z});
    return true;
  }
  bool GetSize(engine::GameObject* go, engine::Vector2& out) override {
    auto it = sizes.find(go);
    if (it == sizes.end()) return false;
    out = it->second;
    return true;
  }
  bool SetSize(engine::GameObject* go, engine::Vector2 size) override {
    if (!sizes.count(go)) return false;
    sizes[go] = size;
    return true;
  }
  bool SetColor(engine::GameObject* go, engine::Color c) override {
    colors[go] = c;
    return true;
  }
  bool GetText(engine::GameObject* go, std::string& out) override {
    auto it = texts.find(go);
    if (it == texts.end()) return false;
    out = it->second;
    return true;
  }
  bool SetText(engine::GameObject* go, const std::string& text) override {
    texts[go] = text;
    return true;
  }
  bool Click(engine::GameObject* go) override {
    clicks[go]++;
    return true;
  }
  bool FlipToggle(engine::GameObject* go) override {
    toggles[go] = !toggles[go];
    return true;
  }
};

/// The engine fixture with the shell's component types registered and a `FakeInterface` installed.
class ShellFixture : public engine::testing::EngineFixture {
 protected:
  std::shared_ptr<FakeInterface> ui;

  void SetUp() override {
    EngineFixture::SetUp();
    ui = std::make_shared<FakeInterface>();
    InterfaceAccess::Install(ui);
  }
  void RegisterComponents() override {
    EngineFixture::RegisterComponents();
    RegisterShellComponents();
  }
};

}  // namespace shell::testing
