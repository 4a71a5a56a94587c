#pragma once

#include <string>
#include <vector>

#include "engine/input_feed.h"
#include "engine/math.h"
#include "toys/testing/toy_fixture.h"

namespace playground::testing {

/// The toys' fixture with the finger moves the playground's tests need, frames of 1/64 s and one physics
/// step per frame.
class PlaygroundFixture : public toys::testing::ToyFixture {
 protected:
  void SetUp() override {
    ToyFixture::SetUp();
    engine::Time::SetFixedDeltaTime(FRAME);
  }

  /// A finger lands at `from` and moves to each of `path` (world points) one frame after another, then
  /// lifts where it last was (at `liftAt` when given) on the next frame.
  void Gesture(engine::Vector3 from, const std::vector<engine::Vector3>& path, int finger = 0,
               const engine::Vector3* liftAt = nullptr) {
    engine::InputFeed::Push({engine::FingerEvent::Kind::Down, finger, Screen(from)});
    Step();
    engine::Vector3 last = from;
    for (engine::Vector3 p : path) {
      engine::InputFeed::Push({engine::FingerEvent::Kind::Move, finger, Screen(p)});
      Step();
      last = p;
    }
    engine::InputFeed::Push({engine::FingerEvent::Kind::Up, finger, Screen(liftAt ? *liftAt : last)});
    Step();
  }

  /// The clips heard since the last `ClearHistory`, in order, of those named (all when empty).
  static std::vector<std::string> Clips(const std::vector<std::string>& only = {}) {
    std::vector<std::string> out;
    for (const auto& h : HeardSounds())
      if (only.empty() || std::find(only.begin(), only.end(), h.clip) != only.end()) out.push_back(h.clip);
    return out;
  }

  static void ExpectAt(engine::Transform* t, engine::Vector3 at, const std::string& what, float tolerance = 1e-4f) {
    engine::Vector3 p = t->position();
    EXPECT_NEAR(p.x, at.x, tolerance) << what;
    EXPECT_NEAR(p.y, at.y, tolerance) << what;
    EXPECT_NEAR(p.z, at.z, tolerance) << what;
  }

  /// An angle in (−180, 180].
  static float Signed(float degrees) {
    while (degrees > 180) degrees -= 360;
    while (degrees <= -180) degrees += 360;
    return degrees;
  }
};

}  // namespace playground::testing
