#pragma once

#include "engine/game_object.h"
#include "engine/math.h"

class b2Body;

namespace engine {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

/// As `RigidbodyInterpolation` for 2D bodies: kept for the code that asks; the headless engine places
/// objects at each step's pose.
enum class RigidbodyInterpolation2D { None = 0, Interpolate = 1, Extrapolate = 2 };

/// A 2D rigid body: the colliders on its object and its children move with it. A dynamic body falls
/// and collides and drives its object's x, y and z rotation; kinematic and static bodies follow their
/// object. Values set before the body exists are applied when it is made.
///
/// Content fields: "bodyType", "isKinematic", "mass", "gravityScale", "drag", "angularDrag",
/// "freezeRotation", "velocity", "simulated".
class Rigidbody2D : public Component {
 public:
  RigidbodyType2D bodyType() const { return type_; }
  void SetBodyType(RigidbodyType2D t);
  bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
  void SetIsKinematic(bool k) { SetBodyType(k ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }

  float mass() const { return mass_; }
  void SetMass(float m);
  float gravityScale() const { return gravity_scale_; }
  void SetGravityScale(float g);
  float drag() const { return drag_; }
  void SetDrag(float d);
  float angularDrag() const { return angular_drag_; }
  void SetAngularDrag(float d);
  bool freezeRotation() const { return freeze_rotation_; }
  void SetFreezeRotation(bool f);
  RigidbodyInterpolation2D interpolation() const { return interpolation_; }
  void SetInterpolation(RigidbodyInterpolation2D i) { interpolation_ = i; }

  Vector2 velocity() const;
  void SetVelocity(Vector2 v);
  float angularVelocity() const;  // degrees per second
  void SetAngularVelocity(float degreesPerSecond);
  Vector2 position() const;
  /// The body's angle about the viewing axis, in degrees (its object's z angle before the body is made).
  float rotation() const;
  /// Turns the body to `degrees` about the viewing axis at once; its object follows (x and y angles stay).
  void SetRotation(float degrees);
  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
  /// A turn about the centre of mass (positive: counter-clockwise), in the physics world's units (torque,
  /// or angular impulse for `Impulse`). Before the body exists it is kept, as a torque acting for one fixed
  /// step, and given at the body's first step, once its colliders set its turning inertia.
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
  /// Moves the body to `position` during the next step (kinematic bodies sweep there).
  void MovePosition(Vector2 position);
  /// Whether the body takes part in physics. A body that does not simulate is out of the world, with
  /// every collider that moves with it: it neither moves, nor collides, nor is found by queries, and
  /// forces on it are dropped; its object is free to be placed by code. Switched back on, it starts where
  /// its object stands with the velocity it had (or was given meanwhile).
  bool simulated() const { return simulated_; }
  void SetSimulated(bool simulated);

  /// Whether the physics world put the body to sleep (it lay still for a while); a contact, a force, a
  /// new velocity or moving its object wakes it.
  bool IsSleeping() const;

  // Centre of mass and pushes off the centre.
  /// The centre of mass in the body's own frame (its object's position and z angle): where the
  /// colliders' areas put it, unless `SetCenterOfMass` moved it.
  Vector2 centerOfMass() const;
  /// Moves the centre of mass to `local` (the body's own frame) for good: colliders added or rebuilt later
  /// keep it there. The body keeps its turning inertia about the centre, so a body pinned at its origin
  /// (`HingeJoint2D`) swings as a pendulum of that length.
  void SetCenterOfMass(Vector2 local);
  /// The centre of mass as a world point.
  Vector2 worldCenterOfMass() const;
  /// A push at a world point: off the centre of mass it also turns the body. As `AddForce` before the body
  /// exists (only the push along, no turn).
  void AddForceAtPosition(Vector2 force, Vector2 position, ForceMode2D mode = ForceMode2D::Force);

  void OnEnable() override;
  void OnDisable() override;
  ~Rigidbody2D() override;
  void Load(const Values& values) override;

 private:
  friend class Physics2DWorld;
  RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
  float mass_ = 1, gravity_scale_ = 1, drag_ = 0, angular_drag_ = 0.05f;
  bool freeze_rotation_ = false;
  bool simulated_ = true;
  RigidbodyInterpolation2D interpolation_ = RigidbodyInterpolation2D::None;
  Vector2 velocity_;
  float angular_velocity_ = 0;
  float pending_angular_impulse_ = 0;  // a turn asked for before the body existed
  b2Body* body_ = nullptr;
  Vector2 synced_pos_;
  float synced_angle_ = 0;
  Vector3 synced_world_;        // the object's world position and rotation as last synced both ways
  Quaternion synced_rotation_;
  bool was_awake_ = true;       // awake after the last step: its object still follows it
  bool has_move_ = false;
  Vector2 move_target_;
  bool custom_center_ = false;  // `SetCenterOfMass` was called
  Vector2 center_of_mass_;
};

}  // namespace engine
