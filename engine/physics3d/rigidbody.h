#pragma once

#include <memory>
#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"

class btRigidBody;

namespace engine {

class Collider;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

/// How a body's object would be placed between physics steps on a drawn frame. The headless engine draws
/// nothing and places objects at each step's pose; the setting is kept for the code that asks for it.
enum class RigidbodyInterpolation { None = 0, Interpolate = 1, Extrapolate = 2 };

/// Axes a rigid body may not move or turn along (flags, combined with |).
struct RigidbodyConstraints {
  static constexpr int None = 0;
  static constexpr int FreezePositionX = 2;
  static constexpr int FreezePositionY = 4;
  static constexpr int FreezePositionZ = 8;
  static constexpr int FreezePosition = 14;
  static constexpr int FreezeRotationX = 16;
  static constexpr int FreezeRotationY = 32;
  static constexpr int FreezeRotationZ = 64;
  static constexpr int FreezeRotation = 112;
  static constexpr int FreezeAll = 126;
};

/// A 3D rigid body: the solid colliders on its object and its children move with it. A dynamic body
/// drives its object's position and rotation; a kinematic one follows its object. Values set before the
/// body exists are applied when it is made.
class Rigidbody : public Component {
 public:
  float mass() const { return mass_; }
  void SetMass(float m);
  float drag() const { return drag_; }
  void SetDrag(float d);
  float angularDrag() const { return angular_drag_; }
  void SetAngularDrag(float d);
  bool isKinematic() const { return kinematic_; }
  void SetIsKinematic(bool k);
  bool useGravity() const { return use_gravity_; }
  void SetUseGravity(bool g);
  int constraints() const { return constraints_; }
  void SetConstraints(int flags);
  /// Off: the body's colliders touch nothing (no contacts, no contact events, not found by queries) while
  /// it still moves under its velocity and gravity. On by default.
  bool detectCollisions() const { return detect_collisions_; }
  void SetDetectCollisions(bool detect);
  RigidbodyInterpolation interpolation() const { return interpolation_; }
  void SetInterpolation(RigidbodyInterpolation i) { interpolation_ = i; }

  Vector3 velocity() const;
  void SetVelocity(Vector3 v);
  Vector3 angularVelocity() const;  // radians per second
  void SetAngularVelocity(Vector3 w);
  Vector3 position() const;
  /// A push; one given before the body's first step (a body made this frame) is applied to the velocity it
  /// is built with.
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  /// A force at a world point (turns the body too, once it is built).
  void AddForceAtPosition(Vector3 force, Vector3 point, ForceMode mode = ForceMode::Force);
  /// A turning push about the world axis `torque` points along (radians per second for
  /// `VelocityChange`, which ignores the body's inertia and adds straight to its angular velocity).
  /// One given before the body is built, or while a body that was kinematic waits to be built dynamic,
  /// acts as the body is built.
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  void MovePosition(Vector3 position);
  /// Whether the physics world put the body to sleep (it lay still for a while); a contact, a force, a
  /// new velocity or moving its object wakes it.
  bool IsSleeping() const;

  void OnEnable() override;
  void OnDisable() override;
  ~Rigidbody() override;
  void Load(const Values& values) override;

 private:
  friend class PhysicsWorld;
  friend class Physics;
  friend class Collider;
  void Apply();
  float mass_ = 1, drag_ = 0, angular_drag_ = 0.05f;
  bool kinematic_ = false, use_gravity_ = true, detect_collisions_ = true;
  RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
  int constraints_ = 0;
  Vector3 velocity_, angular_velocity_;
  bool registered_ = false;
  bool dirty_ = true;
  std::shared_ptr<btRigidBody> body_;
  std::shared_ptr<void> shape_;        // the compound shape and its children, or the one collider's shape
  std::vector<Collider*> parts_;       // colliders in the compound, by child index
  // Where the Bullet body sits in its object's frame: at the shape's centre for a body of one collider
  // (which then needs no compound), the object's own origin otherwise. Bullet-side `btTransform`, stored
  // as position and rotation.
  Vector3 offset_pos_;
  Quaternion offset_rot_;
  bool was_awake_ = true;              // awake after the last step: its object still follows it
  Vector3 synced_pos_;
  Quaternion synced_rot_;
  bool has_move_ = false;
  Vector3 move_target_;
  // Pushes the built body can not take yet (it is still built kinematic, or not built at all), applied
  // as it is built.
  struct PendingPush {
    Vector3 amount;
    Vector3 point;
    ForceMode mode;
    bool torque;
  };
  std::vector<PendingPush> pending_;
  bool AwaitsDynamicBody() const;
  void ApplyPush(const PendingPush& push);
};

}  // namespace engine
