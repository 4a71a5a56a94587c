#pragma once

#include <memory>
#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/physics2d/physics_material2d.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;

/// Base of 2D colliders: a shape in its object's local x-y plane, moved by `offset` and scaled by the
/// object's scale. A collider takes part in physics and queries while it is active and enabled. Its
/// friction is 0.4 and it does not bounce, unless a shared `PhysicsMaterial2D` is set.
class Collider2D : public Component {
 public:
  bool isTrigger() const { return is_trigger_; }
  void SetIsTrigger(bool t);
  Vector2 offset() const { return offset_; }
  void SetOffset(Vector2 o);
  /// The shared material, or null (friction 0.4, no bounce).
  const std::shared_ptr<PhysicsMaterial2D>& sharedMaterial() const { return material_; }
  /// Sets or, with null, clears the material; it applies from the next physics step or query.
  void SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material);
  float EffectiveFriction() const;
  float EffectiveBounciness() const;

  /// The rigid body it moves with (nearest above, active and enabled), or nullptr for static scenery.
  Rigidbody2D* attachedRigidbody() const;
  /// Whether a world point lies inside the collider.
  bool OverlapPoint(Vector2 point) const;
  /// The point of the collider's shape nearest to the world point `position`: `position` itself when it
  /// lies inside the shape, else the nearest point of its outline. Read from the shape as it stands (the
  /// object's transform, offset and scale now), whether or not the collider takes part in physics.
  Vector2 ClosestPoint(Vector2 position) const;

  void OnEnable() override;
  void OnDisable() override;
  ~Collider2D() override;
  void Load(const Values& values) override;

  /// Shapes as outlines in the object's local plane (offset applied, before scale): a circle is
  /// (centre, radius) with an empty outline.
  struct Outline {
    std::vector<Vector2> points;
    Vector2 center;
    float radius = 0;
  };
  virtual std::vector<Outline> Outlines() const = 0;

 protected:
  /// Call after changing the shape: it is rebuilt before the next step or query.
  void MarkChanged();

 private:
  friend class Physics2DWorld;
  bool is_trigger_ = false;
  Vector2 offset_;
  std::shared_ptr<PhysicsMaterial2D> material_;
  unsigned long built_material_version_ = 0;  // the material's version as built (0: none)
  // Physics world state.
  bool registered_ = false;
  bool dirty_ = true;
  b2Body* body_ = nullptr;     // the body its fixtures are on
  bool owns_body_ = false;     // its own static body
  std::vector<b2Fixture*> fixtures_;
  Rigidbody2D* built_rigidbody_ = nullptr;
  Vector3 built_scale_;
  Vector3 built_relative_;     // position relative to the body's object when built
  float built_relative_angle_ = 0;
  unsigned long seq_ = 0;
  Rigidbody2D* attached_ = nullptr;  // `attachedRigidbody()` as of the engine's `HierarchyVersion` below
  unsigned long attached_version_ = 0;
  bool hears_ = false;               // any contact handler on its objects, as of `heard_version_`
  unsigned long heard_version_ = 0;
  Vector3 placed_pos_;               // own static body: the object's world position and rotation it was put at
  Quaternion placed_rot_;
};

class BoxCollider2D : public Collider2D {
 public:
  Vector2 size() const { return size_; }
  void SetSize(Vector2 s);
  std::vector<Outline> Outlines() const override;
  void Load(const Values& values) override;

 private:
  Vector2 size_{1, 1};
};

class CircleCollider2D : public Collider2D {
 public:
  float radius() const { return radius_; }
  void SetRadius(float r);
  std::vector<Outline> Outlines() const override;
  void Load(const Values& values) override;

 private:
  float radius_ = 0.5f;
};

/// A polygon of any number of points, convex or not (split into triangles when it must be).
class PolygonCollider2D : public Collider2D {
 public:
  const std::vector<Vector2>& points() const { return points_; }
  void SetPoints(std::vector<Vector2> p);
  std::vector<Outline> Outlines() const override;
  void Load(const Values& values) override;

 private:
  std::vector<Vector2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace engine
