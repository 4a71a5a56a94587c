#pragma once

#include <memory>
#include <string>

#include "engine/game_object.h"
#include "engine/math.h"

/// What the shell's effect and layout components need of interface elements (rectangles, pictures, texts,
/// buttons and toggles), reached through one installable binding so that the components do not depend on
/// how the interface layer keeps them. The interface layer installs its binding at start-up; until one is
/// installed every call answers false and changes nothing.
///
/// Positions and sizes are in interface units; an element's world position is its transform's.
class InterfaceAccess {
 public:
  virtual ~InterfaceAccess() = default;

  /// The anchored position of the element on `go`; false when `go` has no interface rectangle.
  virtual bool GetAnchoredPosition(engine::GameObject* go, engine::Vector2& out);
  virtual bool SetAnchoredPosition(engine::GameObject* go, engine::Vector2 position);
  /// Width and height of the element's rectangle.
  virtual bool GetSize(engine::GameObject* go, engine::Vector2& out);
  virtual bool SetSize(engine::GameObject* go, engine::Vector2 size);
  /// The tint of the picture on `go` (an interface image or a sprite).
  virtual bool SetColor(engine::GameObject* go, engine::Color color);
  virtual bool GetText(engine::GameObject* go, std::string& out);
  virtual bool SetText(engine::GameObject* go, const std::string& text);
  /// Runs the click actions of the button on `go`.
  virtual bool Click(engine::GameObject* go);
  /// Flips the toggle on `go`.
  virtual bool FlipToggle(engine::GameObject* go);

  /// The installed binding (never null).
  static InterfaceAccess& Get();
  /// Replaces the binding (null: back to the one that has nothing). Reset with the process state.
  static void Install(std::shared_ptr<InterfaceAccess> binding);
};
