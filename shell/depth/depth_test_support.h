#pragma once

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "shell/house_objects.h"
#include "shell/house_services.h"

namespace shell::testing {

/// A house room with a floor slope, a shadow parent and a dragged object that tests set.
class FakeRoom : public engine::Component, public IHouseRoom {
 public:
  engine::Ref<engine::GameObject> shadows;
  engine::Ref<engine::GameObject> dragged;
  float GetYFromZ(float z) const override { return z / 2.7475f; }
  engine::Transform* shadowParent() const override { return shadows ? shadows->transform() : nullptr; }
  bool isDraggingObject() const override { return static_cast<bool>(dragged); }
  engine::GameObject* draggingObject() const override { return dragged.get(); }
};

}  // namespace shell::testing
