#pragma once

#include <memory>

namespace engine {

/// Surface properties shared by the 3D colliders that hold it: `friction` (0 or more; 0 slides without
/// loss) and `bounciness` (0 to 1, how much speed a bounce keeps). Colliders hold it by shared pointer,
/// so a change reaches every collider that holds it, and the bodies built from them, before the next
/// physics step or query.
class PhysicsMaterial {
 public:
  explicit PhysicsMaterial(float friction = 0.6f, float bounciness = 0);

  float friction() const { return friction_; }
  /// Clamped to 0 or more.
  void SetFriction(float f);
  float bounciness() const { return bounciness_; }
  /// Clamped to 0..1.
  void SetBounciness(float b);

  /// Raised by every change; colliders rebuild what they built from an older one.
  unsigned long version() const { return version_; }

 private:
  float friction_;
  float bounciness_;
  unsigned long version_ = 1;
};

}  // namespace engine
