#pragma once

#include <string>

#include "engine/audio/audio_clip.h"
#include "toys/testing/toy_fixture.h"

namespace rides::testing {

/// The toy fixture with the ride toys' helpers: a toy of any kind from its own content, and the ride's
/// phases stepped through.
class RideFixture : public toys::testing::ToyFixture {
 protected:
  /// An arc or a bounce moves 1/32 of its way per frame of 1/48 s.
  static constexpr double ARC_FRAME = 1.0 / 48;

  /// The common part of a toy's content: its collider, the seat point and touch area children (ids "seat",
  /// "hover"), and the toy component `type` with `fields` added. `children` adds more children (",{...}").
  engine::GameObject* MakeRide(const std::string& type, ToyType kind, engine::Vector3 at, const std::string& fields = "",
                               const std::string& components = "", const std::string& children = "",
                               engine::Vector3 seat = {0, 1, 0}) {
    std::string json = R"({"objects": [{"id": "toy", "name": ")" + type + std::to_string(++rides_) + R"(", "tag": "Toy",
      "position": [)" + V(at) + R"(], "components": [
        {"type": "BoxCollider", "size": [1, 2, 1], "center": [0, 1, 0]})" + components + R"(,
        {"type": ")" + type + R"(", "toy_type": )" + std::to_string(static_cast<int>(kind)) +
                       R"(, "toySnapPosition": {"ref": "seat"}, "hoverFeedback": {"ref": "hover"}, "myCollider": {"ref": "toy"},
         "timeInToy": )" + std::to_string(LONG_RIDE) + fields + R"(}],
      "children": [
        {"id": "seat", "name": "Seat", "position": [)" + V(seat) + R"(]},
        {"id": "hover", "name": "Hover", "position": [0, 1, 0], "components": [{"type": "BoxCollider2D", "size": [2, 2]},
          {"type": "ScaleByZ"}, {"type": "HoverFeedback"}, {"type": "Touchable", "touchableType": "Toy", "toy": {"ref": "toy"}}]})" +
                       children + R"(]}]})";
    return Instantiate(json, type + std::to_string(rides_));
  }

  /// Drops the pet on the toy and steps until it rides (false when it does not within 5 s).
  bool RideOn(AnimalBehaviour* pet, ToyBase* toy, double dt = FRAME) {
    Drop(pet, toy);
    return StepUntil([&] { return toy->state == ToyState::Equipped; }, static_cast<int>(5 / dt), dt);
  }

  /// A tap on the toy as the touch routing hands it over (the toy's `OnTouch` with a touch at `at`).
  void TouchToy(ToyBase* toy, engine::Vector3 at) {
    engine::Vector2 s = Screen(at);
    toy->OnTouch(std::make_shared<PipTouch>(s.x, s.y, camera));
  }

  static std::string V(engine::Vector3 v) {
    return std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z);
  }

 private:
  int rides_ = 0;
};

}  // namespace rides::testing
