/*
 * Keeps a Bullet world in step with the engine's transforms and reports what touches. Components
 * put themselves on the shared world's lists when enabled, and a change either goes straight to a
 * live body or marks something dirty for the next Sync, which rebuilds dirty Bullet objects and
 * pushes in objects that were moved. A step syncs, applies requested moves and springs, simulates,
 * writes awake bodies back to their transforms and then sends contact events. Queries sync first
 * as well, then turn Bullet's hits back into colliders through user pointers and compound child
 * indices.
 */
#include "engine/physics3d/physics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <type_traits>
#include <vector>

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <btBulletDynamicsCommon.h>

#include "engine/contact_pairs.h"
#include "engine/content.h"
#include "engine/engine.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/physics3d/spring_joint.h"
#include "engine/process_state.h"
#include "engine/time.h"

namespace engine {

namespace {

// Kept as the user index of a Bullet object, so that code holding only a btCollisionObject knows
// whether its user pointer is a Rigidbody or a Collider before casting it.
constexpr int TAG_BODY = 1;
constexpr int TAG_COLLIDER = 2;

btVector3 B(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 V(const btVector3& v) { return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())}; }
btQuaternion B(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
Quaternion Q(const btQuaternion& q) {
  return {static_cast<float>(q.x()), static_cast<float>(q.y()), static_cast<float>(q.z()), static_cast<float>(q.w())};
}
btTransform WorldOf(const Transform* t) { return btTransform(B(t->rotation()), B(t->position())); }
// Compares squared lengths, so the limit of 1e-10 means less than 1e-5 units apart. The slack
// keeps float rounding from counting as a move.
bool Near(Vector3 a, Vector3 b) { return (a - b).SqrMagnitude() < 1e-10f; }
// Compares component by component, so q and -q count as different although they are the same
// rotation; that costs a needless update, not a wrong pose.
bool Near(Quaternion a, Quaternion b) {
  return std::fabs(a.x - b.x) < 1e-6f && std::fabs(a.y - b.y) < 1e-6f && std::fabs(a.z - b.z) < 1e-6f && std::fabs(a.w - b.w) < 1e-6f;
}

// A compound shape that owns its children.
struct OwnedCompound {
  // Bullet's compound only points at its child shapes and does not delete them, so the vector
  // beside it keeps them alive as long as the compound.
  btCompoundShape compound;
  std::vector<std::unique_ptr<btCollisionShape>> children;
};

// `out` points into the returned holder and is valid only while that holder lives. The shared
// pointer remembers the real type, so the void type still runs the right destructor.
std::shared_ptr<void> MakeCompound(btCompoundShape*& out) {
  auto owned = std::make_shared<OwnedCompound>();
  out = &owned->compound;
  return owned;
}

// `holder` must come from MakeCompound, as the cast is unchecked, and it takes ownership of
// `shape`. The order of calls decides each child's index, which ColliderOf later uses to find the
// collider.
void AddChild(const std::shared_ptr<void>& holder, const btTransform& local, btCollisionShape* shape) {
  auto* owned = static_cast<OwnedCompound*>(holder.get());
  owned->children.emplace_back(shape);
  owned->compound.addChildShape(local, shape);
}

}  // namespace

// The lists hold plain pointers to components that are registered, and the Bullet world holds
// plain pointers to objects the components own. So a component must leave the lists before it
// dies, and a Bullet object must leave the world before it is freed.
class PhysicsWorld {
 public:
  // A contact point found: the manifold's point, and whether the pair's first collider is its body 1.
  struct ManifoldPoint {
    // Owned by the dispatcher and changed by the next step, so a found point may be read only
    // within the contact pass that recorded it.
    const btPersistentManifold* manifold;
    int point;
    bool swapped;
  };
  using Phase = ContactPhase;
  using Pairs = ContactPairs<Collider, ContactPoint, Vector3, ManifoldPoint>;
  using Touching = Pairs::Touching;

  // The world keeps plain pointers to the four parts declared before it, so World() makes it last
  // and Reset drops it first.
  std::unique_ptr<btDefaultCollisionConfiguration> config;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world;
  // Kept here as well as in Bullet, so that a value set before the world exists is used when
  // World() creates it.
  Vector3 gravity{0, -9.81f, 0};
  // In the order they were enabled, so `seq_` rises along the list. BuildBody collects a body's
  // parts in this order.
  std::vector<Collider*> colliders;
  std::vector<Rigidbody*> bodies;
  std::vector<SpringJoint*> joints;
  Pairs pairs;
  // The next number for `seq_`, which orders query results and the two colliders of a contact
  // pair.
  unsigned long nextSeq = 1;
  bool installed = false;
  unsigned long version = 0;  // the engine's `HierarchyVersion`, read at the start of each sync and contact pass
  // Every bounding box in Bullet matches its object: set by a query's sync, cleared by anything that moves
  // or builds a collision object and by every step (Bullet leaves the boxes of moved bodies behind).
  bool aabbs_current = false;

  static PhysicsWorld& Get() {
    // Never destroyed: colliders and bodies unregister here from their destructors, whenever those run.
    static PhysicsWorld* w = new PhysicsWorld();
    return *w;
  }
  static void Reset() {
    auto& w = Get();
    w.colliders.clear();
    w.bodies.clear();
    w.joints.clear();
    w.pairs.Clear();
    // The world goes first because its destructor still uses the broadphase and dispatcher to
    // release its objects' proxies.
    w.world.reset();
    w.solver.reset();
    w.broadphase.reset();
    w.dispatcher.reset();
    w.config.reset();
    w.gravity = {0, -9.81f, 0};
    w.installed = false;
  }

  btDiscreteDynamicsWorld& World() {
    // Built on first use, so a program that sets gravity but never builds, queries or steps
    // anything makes no Bullet world. Code that may run before that checks `world` instead of
    // calling this.
    if (!world) {
      config = std::make_unique<btDefaultCollisionConfiguration>();
      dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
      broadphase = std::make_unique<btDbvtBroadphase>();
      solver = std::make_unique<btSequentialImpulseConstraintSolver>();
      world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
      world->setGravity(B(gravity));
      // Two surfaces bounce by the mean of their bounciness, so a bouncy body bounces on plain scenery;
      // friction stays Bullet's product of the two.
      gCalculateCombinedRestitutionCallback = [](const btCollisionObject* a, const btCollisionObject* b) {
        // A body of bounciness 0.8 on scenery of 0 gives (0.8 + 0) / 2 = 0.4, where a product
        // would give 0. The callback is a Bullet global, so it holds for every Bullet world in the
        // process.
        return (a->getRestitution() + b->getRestitution()) / 2;
      };
      // Bodies asleep keep their boxes; whatever the engine moves is woken or updated where it is moved.
      world->setForceUpdateAllAabbs(false);
    }
    return *world;
  }

  // --- colliders of their own (static scenery and triggers) ---

  void RemoveObject(Collider* c) {
    // Out of the world first, then the object, then the shape it points at. Does nothing for a
    // collider without an object of its own, so callers need not check.
    if (c->object_) {
      if (world) world->removeCollisionObject(c->object_.get());
      c->object_.reset();
      c->shape_.reset();
    }
  }

  void BuildObject(Collider* c) {
    RemoveObject(c);
    const Transform* t = c->transform();
    Vector3 s = t->lossyScale();
    // Its own shape (no compound), the collision object placed at the shape's centre.
    auto* shape = static_cast<btCollisionShape*>(c->MakeShape(s));
    c->shape_ = std::shared_ptr<btCollisionShape>(shape);
    // Must be set before PlaceOf is called below, which scales the centre by this stored value and
    // not by the live transform.
    c->built_scale_ = s;
    c->object_ = std::make_shared<btCollisionObject>();
    c->object_->setCollisionShape(shape);
    c->object_->setWorldTransform(PlaceOf(c));
    c->object_->setUserIndex(TAG_COLLIDER);
    c->object_->setUserPointer(c);
    c->object_->setRestitution(c->EffectiveBounciness());
    c->object_->setFriction(c->EffectiveFriction());
    // Sync compares this with the material's current version to notice a change made through the
    // shared material; 0 stands for having no material.
    c->built_material_version_ = c->material_ ? c->material_->version() : 0;
    if (c->is_trigger_) {
      // No contact response means overlaps are found but nothing is pushed. Staying active keeps
      // the trigger's pairs tested even against sleeping bodies and scenery, which Bullet would
      // skip if both sides slept.
      c->object_->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_KINEMATIC_OBJECT);
      c->object_->setActivationState(DISABLE_DEACTIVATION);
      World().addCollisionObject(c->object_.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    } else {
      // Scenery never moves by itself: marked as sleeping, its pairs with sleeping bodies are not tested
      // again (the contact stays as it was) and its box is updated only where the engine moves it.
      c->object_->setActivationState(ISLAND_SLEEPING);
      // Scenery is in the static group and leaves that group out of its mask, so two pieces of
      // scenery never form a pair, while bodies and triggers still meet it.
      World().addCollisionObject(c->object_.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    }
    c->built_body_ = nullptr;
    c->dirty_ = false;
  }

  // Where a collider of its own stands: its object's place, moved by its scaled centre.
  static btTransform PlaceOf(const Collider* c) {
    // The centre is an offset in the object's own axes: a centre of (0, 1, 0) at scale 2 stands 2
    // units along the object's up direction, however it is turned.
    return WorldOf(c->transform()) * btTransform(btQuaternion::getIdentity(), B(Vector3::Scale(c->center_, c->built_scale_)));
  }

  // --- bodies ---

  void RemoveBody(Rigidbody* rb) {
    if (rb->body_) {
      if (world) world->removeRigidBody(rb->body_.get());
      rb->body_.reset();
      rb->shape_.reset();
    }
    // The parts forget this body, so Sync sees them as not built into any body, and the dirty flag
    // makes the next Sync build a registered body again.
    for (auto* c : rb->parts_) c->built_body_ = nullptr;
    rb->parts_.clear();
    rb->dirty_ = true;
  }

  // Where the Bullet body sits in its object's frame (see `Rigidbody::offset_pos_`).
  static btTransform OffsetOf(const Rigidbody* rb) { return btTransform(B(rb->offset_rot_), B(rb->offset_pos_)); }

  // The rigid body a collider moves with, looked up again only after the hierarchy changed.
  static Rigidbody* Attached(Collider* c) {
    // Checked against the world's copy of the hierarchy version, so a caller must refresh that
    // copy first, as Sync and UpdateContacts do.
    return CachedAsOf(c->attached_, c->attached_version_, Get().version, [c] { return c->attachedRigidbody(); });
  }

  // Whether any component hears this collider's contacts (looked up again after the hierarchy changed).
  static bool Hears(Collider* c) {
    return CachedAsOf(c->hears_, c->heard_version_, Get().version,
                      [c] { return HearsContacts<ITriggerHandler, ICollisionHandler>(c); });
  }

  void BuildBody(Rigidbody* rb) {
    // Read before RemoveBody frees the old body, so a rebuild for a new mass or another collider
    // does not stop it. A first build starts from the velocities kept in the component.
    Vector3 velocity = rb->body_ ? V(rb->body_->getLinearVelocity()) : rb->velocity_;
    Vector3 spin = rb->body_ ? V(rb->body_->getAngularVelocity()) : rb->angular_velocity_;
    RemoveBody(rb);
    const Transform* bt = rb->transform();
    btTransform objectXf = WorldOf(bt);
    std::vector<Collider*> parts;
    // Triggers stay out, as they have objects of their own. The order found here becomes both the
    // compound's child order and the order of `parts_`.
    for (auto* c : colliders)
      if (!c->is_trigger_ && Attached(c) == rb) parts.push_back(c);
    // A collider's shape placement in the body object's frame.
    auto placement = [&](Collider* c, Vector3 scale) {
      // Moves the origin to the scaled centre in world space, then goes into the body object's
      // frame. With the body's object unturned at (5, 0, 0) and the collider at (5, 2, 0) with no
      // centre offset, the result is (0, 2, 0).
      btTransform colliderXf = WorldOf(c->transform());
      colliderXf.setOrigin(colliderXf * B(Vector3::Scale(c->center_, scale)));
      return objectXf.inverse() * colliderXf;
    };
    btCollisionShape* shape = nullptr;
    btTransform offset = btTransform::getIdentity();
    if (parts.size() == 1) {
      // One collider: its own shape, with the body at the shape's centre.
      auto* own = static_cast<btCollisionShape*>(parts[0]->MakeShape(parts[0]->transform()->lossyScale()));
      rb->shape_ = std::shared_ptr<btCollisionShape>(own);
      shape = own;
      offset = placement(parts[0], parts[0]->transform()->lossyScale());
    } else {
      // With several parts, or none, `offset` stays identity, so the centre of mass is the
      // object's origin. A compound with no children gives a body that moves but touches nothing.
      btCompoundShape* compound = nullptr;
      rb->shape_ = MakeCompound(compound);
      for (auto* c : parts) {
        Vector3 s = c->transform()->lossyScale();
        AddChild(rb->shape_, placement(c, s), static_cast<btCollisionShape*>(c->MakeShape(s)));
      }
      shape = compound;
    }
    // Body pose = object pose * offset, and object pose = body pose * inverse offset. Every place
    // that passes a pose between the transform and Bullet has to apply one of the two.
    rb->offset_pos_ = V(offset.getOrigin());
    rb->offset_rot_ = Q(offset.getRotation());
    // The body has one value for all its parts: the highest bounciness and the mean friction.
    // Parts with frictions 0.6 and 0.2 and bouncinesses 0 and 0.5 give 0.3 + 0.1 = 0.4 and 0.5.
    float bounce = 0;
    float friction = parts.empty() ? 0.6f : 0;
    for (auto* c : parts) {
      const Transform* t = c->transform();
      // Pushed in the same order as the compound's children, so child i belongs to `parts_[i]`.
      // The built values recorded below are what Sync compares with the live collider to decide on
      // a rebuild.
      rb->parts_.push_back(c);
      c->built_body_ = rb;
      c->built_scale_ = t->lossyScale();
      c->built_relative_ = bt->InverseTransformPoint(t->position());
      c->built_relative_rot_ = bt->rotation().Inverse() * t->rotation();
      c->dirty_ = false;
      bounce = std::max(bounce, c->EffectiveBounciness());
      friction += c->EffectiveFriction() / static_cast<float>(parts.size());
      c->built_material_version_ = c->material_ ? c->material_->version() : 0;
    }
    // Bullet takes mass 0 as immovable, which suits a kinematic body. The lower limit keeps a zero
    // or negative mass from turning a dynamic body into a static one.
    float mass = rb->kinematic_ ? 0 : std::max(rb->mass_, 1e-6f);
    btVector3 inertia(0, 0, 0);
    // An empty compound has no extent to work out an inertia from. Left at zero, the inertia makes
    // Bullet ignore torques on the body.
    if (mass > 0 && !parts.empty()) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    // There is no motion state, so Bullet takes the starting pose from here, and Sync and Step
    // carry poses in and out themselves.
    info.m_startWorldTransform = objectXf * offset;
    info.m_restitution = bounce;
    info.m_friction = friction;
    rb->body_ = std::make_shared<btRigidBody>(info);
    rb->body_->setUserIndex(TAG_BODY);
    rb->body_->setUserPointer(rb);
    if (rb->kinematic_) {
      rb->body_->setCollisionFlags(rb->body_->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      rb->body_->setActivationState(DISABLE_DEACTIVATION);
    }
    // Without explicit filters Bullet puts a kinematic body in the static group, so it forms no
    // pairs with scenery or other kinematic bodies.
    if (rb->detect_collisions_)
      World().addRigidBody(rb->body_.get());
    else  // a filter mask of 0 keeps the body out of every pair and query
      World().addRigidBody(rb->body_.get(), btBroadphaseProxy::DefaultFilter, 0);
    rb->body_->setLinearVelocity(B(velocity));
    rb->body_->setAngularVelocity(B(spin));
    // Has to follow addRigidBody, which gives a dynamic body the world's gravity; Apply then sets
    // gravity as the component wants it, with damping and frozen axes.
    rb->Apply();
    // Records the transform as already pushed in, so the next Sync does not take the new body for
    // one that was moved.
    rb->synced_pos_ = bt->position();
    rb->synced_rot_ = bt->rotation();
    rb->was_awake_ = true;
    rb->dirty_ = false;
  }

  // --- keeping the world up to the objects ---

  // Brings Bullet up to the objects. Queries need every bounding box current; a step brings those of the
  // bodies that can move up to date itself.
  void Sync(bool forQuery) {
    version = Engine::HierarchyVersion();
    // Colliders go before bodies because this loop marks bodies dirty. The second loop then
    // rebuilds a dirty body once, however many of its colliders changed.
    for (auto* c : colliders) {
      // A material changed since it was built: build again with the new values.
      if ((c->material_ ? c->material_->version() : 0) != c->built_material_version_) c->dirty_ = true;
      // A trigger counts as having no body even when it sits below one, so it keeps its own
      // collision object.
      Rigidbody* rb = c->is_trigger_ ? nullptr : Attached(c);
      const Transform* t = c->transform();
      if (rb) {
        if (c->object_) RemoveObject(c);
        bool changed = c->dirty_ || c->built_body_ != rb || !Near(t->lossyScale(), c->built_scale_);
        // A collider on the body's own object cannot move against it.
        if (!changed && t != rb->transform())
          changed = !Near(rb->transform()->InverseTransformPoint(t->position()), c->built_relative_) ||
                    !Near(rb->transform()->rotation().Inverse() * t->rotation(), c->built_relative_rot_);
        if (changed) {
          // The collider went from one body to another: the old one must lose the shape and the
          // new one gain it, so both are rebuilt.
          if (c->built_body_ && c->built_body_ != rb) c->built_body_->dirty_ = true;
          rb->dirty_ = true;
        }
        continue;
      }
      // Reached when the collider no longer moves with a body, or has become a trigger. The body
      // it was built into still contains its shape and has to be rebuilt without it.
      if (c->built_body_) {
        c->built_body_->dirty_ = true;
        c->built_body_ = nullptr;
      }
      // The scale is baked into the shape's size, so a new scale needs a new shape, while a plain
      // move only needs the new transform set below.
      if (!c->object_ || c->dirty_ || !Near(t->lossyScale(), c->built_scale_)) {
        BuildObject(c);
        aabbs_current = false;
      } else {
        btTransform xf = PlaceOf(c);
        if (!(xf == c->object_->getWorldTransform())) {
          c->object_->setWorldTransform(xf);
          // Scenery is marked as sleeping and a step refreshes the boxes of active objects only,
          // so without this the broadphase would go on finding it at its old place.
          if (world) world->updateSingleAabb(c->object_.get());
          aabbs_current = false;
        }
      }
    }
    for (auto* rb : bodies) {
      if (rb->dirty_ || !rb->body_) {
        BuildBody(rb);
        aabbs_current = false;
        continue;
      }
      const Transform* t = rb->transform();
      // Step records the pose it writes back, so a difference here means something else moved the
      // object. The body jumps there, keeps its velocity and is woken to react to its new
      // surroundings.
      if (!Near(t->position(), rb->synced_pos_) || !Near(t->rotation(), rb->synced_rot_)) {
        aabbs_current = false;
        rb->body_->setWorldTransform(WorldOf(t) * OffsetOf(rb));
        rb->body_->activate(true);
        rb->synced_pos_ = t->position();
        rb->synced_rot_ = t->rotation();
      }
    }
    // A query needs every box current; several queries between two steps (each pet's ground test) bring
    // them up to date once.
    if (world && forQuery && !aabbs_current) {
      world->updateAabbs();
      aabbs_current = true;
    }
  }

  void ApplySprings() {
    // Bullet clears applied forces after each step, so the springs are worked out afresh every
    // time. A joint does nothing while it is disabled or its connected body is gone or not built.
    for (auto* j : joints) {
      Rigidbody* other = j->connectedBody.get();
      if (!other || !other->body_ || !j->isActiveAndEnabled()) continue;
      Rigidbody* own = j->GetComponent<Rigidbody>();
      Vector3 a = j->transform()->TransformPoint(j->anchor);
      Vector3 b = other->transform()->TransformPoint(j->connectedAnchor);
      // Points from the connected body's anchor to the joint's own, so a positive force along
      // `dir` pulls the connected body in.
      Vector3 d = a - b;
      float dist = d.Magnitude();
      // Anchors at the same spot give no direction to push in, and the division below would be by
      // zero.
      if (dist < 1e-6f) continue;
      Vector3 dir = d / dist;
      // Between the two limits there is no spring force, only damping. With limits 1 and 2, a
      // distance of 3 gives 1 (pull), 1.5 gives 0 and 0.5 gives -0.5 (push apart).
      float stretch = dist > j->maxDistance ? dist - j->maxDistance : dist < j->minDistance ? dist - j->minDistance : 0;
      // The speed of the anchor itself, including what the body's spin adds. A joint whose object
      // has no built body counts as a fixed point.
      Vector3 va = own && own->body_ ? V(own->body_->getVelocityInLocalPoint(B(a) - own->body_->getCenterOfMassPosition())) : Vector3{};
      Vector3 vb = V(other->body_->getVelocityInLocalPoint(B(b) - other->body_->getCenterOfMassPosition()));
      float closing = Vector3::Dot(vb - va, dir);
      // `closing` is positive while the anchors approach, so damping works against the motion both
      // ways. With spring 10, stretch 1, damper 1 and closing speed 4 the force is 10 - 4 = 6
      // towards the joint's anchor.
      Vector3 force = dir * (j->spring * stretch - j->damper * closing);
      other->body_->activate(true);
      // Applied at the anchor rather than the centre of mass, so an off-centre spring also turns
      // the body.
      other->body_->applyForce(B(force), B(b) - other->body_->getCenterOfMassPosition());
      // The equal and opposite force goes to the joint's own body, unless it has none or it is
      // kinematic, which forces do not move.
      if (own && own->body_ && !own->kinematic_) {
        own->body_->activate(true);
        own->body_->applyForce(B(-force), B(a) - own->body_->getCenterOfMassPosition());
      }
    }
  }

  // For a body, `childIndex` is the compound's child number, the same as the place in `parts_`. An
  // index out of range, such as the -1 that comes with a shape that is no compound, gives the
  // first part. Null means a body without colliders or an object with neither tag.
  static Collider* ColliderOf(const btCollisionObject* o, int childIndex) {
    if (!o) return nullptr;
    if (o->getUserIndex() == TAG_COLLIDER) return static_cast<Collider*>(o->getUserPointer());
    if (o->getUserIndex() == TAG_BODY) {
      auto* rb = static_cast<Rigidbody*>(o->getUserPointer());
      if (rb->parts_.empty()) return nullptr;
      if (childIndex < 0 || childIndex >= static_cast<int>(rb->parts_.size())) return rb->parts_.front();
      return rb->parts_[static_cast<size_t>(childIndex)];
    }
    return nullptr;
  }

  void UpdateContacts() {
    version = Engine::HierarchyVersion();
    pairs.Begin();
    // `dispatcher` exists only once World() has run, which Step makes sure of by simulating before
    // it calls this.
    int n = dispatcher->getNumManifolds();
    for (int i = 0; i < n; ++i) {
      const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
      for (int p = 0; p < m->getNumContacts(); ++p) {
        const btManifoldPoint& cp = m->getContactPoint(p);
        // Bullet keeps points for shapes that are near but still apart. A positive distance is a
        // gap, and one above 1e-3 is not counted as touching.
        if (cp.getDistance() > 1e-3f) continue;
        Collider* a = ColliderOf(m->getBody0(), cp.m_index0);
        Collider* b = ColliderOf(m->getBody1(), cp.m_index1);
        if (!a || !b || a == b) continue;
        // The pair's first collider is the one with the lower number. With 7 on body 0 and 3 on
        // body 1 the first is on body 1, so `swapped` is true.
        pairs.Add(a, a->seq_, b, b->seq_, {m, p, a->seq_ > b->seq_});
      }
    }
    // A pair's speed comes from its first point; every point of it is a contact.
    auto describe = [](Touching& t, std::span<const Pairs::Found> found) {
      const Pairs::Found& f = found.front();
      t.trigger = f.a->is_trigger_ || f.b->is_trigger_;
      // Contact points and speeds only for pairs that someone hears.
      if (!Hears(f.a) && !Hears(f.b)) return;
      auto vel = [](const btCollisionObject* o) {
        const btRigidBody* r = btRigidBody::upcast(o);
        return r ? V(r->getLinearVelocity()) : Vector3{};
      };
      const btCollisionObject* b0 = f.detail.manifold->getBody0();
      const btCollisionObject* b1 = f.detail.manifold->getBody1();
      // The second collider's velocity minus the first's, whichever way round Bullet stored them.
      // Objects that are not rigid bodies count as standing still.
      t.relativeVelocity = f.detail.swapped ? vel(b0) - vel(b1) : vel(b1) - vel(b0);
      for (const Pairs::Found& point : found) {
        const btManifoldPoint& cp = point.detail.manifold->getContactPoint(point.detail.point);
        t.contacts.push_back({V(cp.getPositionWorldOnB()), V(cp.m_normalWorldOnB)});
      }
    };
    pairs.Update(describe, [this](Phase phase, const Touching& t) {
      version = Engine::HierarchyVersion();  // handlers may have changed who hears
      if (t.a && t.b && Hears(t.a.get())) Engine::Guard("OnContact", t.a.get(), [&] { Send(t.a.get(), t.b.get(), phase, t); });
      // Both colliders are checked again because the first one's handlers may have destroyed
      // either of them.
      if (t.a && t.b && Hears(t.b.get())) Engine::Guard("OnContact", t.b.get(), [&] { Send(t.b.get(), t.a.get(), phase, t); });
    });
  }

  // The collider's handlers, looked up again only after the hierarchy changed (which every component
  // made, destroyed, enabled or disabled and every object activated, deactivated or moved between parents
  // marks), copied into `out` so that handlers may change the hierarchy while they are called.
  template <class H, size_t N>
  static std::span<H*> HandlersOf(Collider* c, std::array<H*, N>& out, std::vector<H*>& overflow) {
    // Reads the live version rather than the world's copy, since a handler called a moment ago may
    // have changed the hierarchy.
    unsigned long now = Engine::HierarchyVersion();
    if (c->handlers_version_ != now) {
      c->trigger_handlers_ = ContactHandlersOf<ITriggerHandler>(c);
      c->collision_handlers_ = ContactHandlersOf<ICollisionHandler>(c);
      c->handlers_version_ = now;
    }
    const std::vector<H*>* list;
    if constexpr (std::is_same_v<H, ITriggerHandler>) list = &c->trigger_handlers_;
    else list = &c->collision_handlers_;
    // Up to N handlers fit in the caller's array without an allocation; with N = 8, three go there
    // and nine go to the vector. The span points into one of the two, so both must outlive it.
    if (list->size() <= N) {
      std::copy(list->begin(), list->end(), out.begin());
      return {out.data(), list->size()};
    }
    overflow = *list;
    return {overflow.data(), overflow.size()};
  }

  static void Send(Collider* self, Collider* other, Phase phase, const Touching& t) {
    // One trigger in the pair is enough: both sides then get trigger events and no collision
    // events.
    if (t.trigger) {
      std::array<ITriggerHandler*, 8> local;
      std::vector<ITriggerHandler*> overflow;
      for (auto* h : HandlersOf(self, local, overflow)) {
        if (phase == Phase::Enter) h->OnTriggerEnter(other);
        else if (phase == Phase::Stay) h->OnTriggerStay(other);
        else h->OnTriggerExit(other);
      }
      return;
    }
    Collision c;
    c.collider = other;
    c.rigidbody = Attached(other);
    c.gameObject = other->gameObject();
    c.relativeVelocity = t.relativeVelocity;
    c.contacts = t.contacts;
    std::array<ICollisionHandler*, 8> local;
    std::vector<ICollisionHandler*> overflow;
    for (auto* h : HandlersOf(self, local, overflow)) {
      if (phase == Phase::Enter) h->OnCollisionEnter(c);
      else if (phase == Phase::Stay) h->OnCollisionStay(c);
      else h->OnCollisionExit(c);
    }
  }

  void Step(float dt) {
    // Runs before the simulation so that objects moved by game code are taken over first;
    // otherwise the write-back below would overwrite those moves.
    Sync(false);
    for (auto* rb : bodies)
      if (rb->has_move_ && rb->body_) {
        // The target is the object's position, not the body's, so the pose goes to the object's
        // frame and back, keeping its rotation. With an unturned object, a centre offset of (0, 1,
        // 0) and target (3, 0, 0), the body lands at (3, 1, 0).
        btTransform objectXf = rb->body_->getWorldTransform() * OffsetOf(rb).inverse();
        objectXf.setOrigin(B(rb->move_target_));
        rb->body_->setWorldTransform(objectXf * OffsetOf(rb));
        rb->body_->activate(true);
        rb->has_move_ = false;
      }
    ApplySprings();
    aabbs_current = false;
    // Zero substeps makes Bullet take a single step of exactly `dt`, with no time saved up or
    // interpolated between calls.
    World().stepSimulation(dt, 0);
    for (auto* rb : bodies) {
      if (!rb->body_ || rb->kinematic_) continue;
      // A sleeping body did not move: its object keeps its transform (written once as the body fell asleep).
      bool awake = rb->body_->isActive();
      if (!awake && !rb->was_awake_) continue;
      rb->was_awake_ = awake;
      btTransform xf = rb->body_->getWorldTransform() * OffsetOf(rb).inverse();
      Transform* t = rb->transform();
      t->SetPosition(V(xf.getOrigin()));
      t->SetRotation(Q(xf.getRotation()));
      // Read back from the transform, which may round the value, so that Sync finds no difference.
      // Otherwise it would place and wake the body again before every step, and the body could
      // never sleep.
      rb->synced_pos_ = t->position();
      rb->synced_rot_ = t->rotation();
    }
    // Triggers riding on bodies follow them.
    for (auto* c : colliders)
      if (c->object_ && c->is_trigger_) c->object_->setWorldTransform(PlaceOf(c));
    // Last, so that handlers see the transforms this step has written.
    UpdateContacts();
  }

  std::vector<Collider*> Ordered(std::vector<Collider*> found) {
    // Sorting puts repeated finds of one collider side by side, as std::unique needs, because each
    // registered collider has its own number.
    std::sort(found.begin(), found.end(), [](Collider* a, Collider* b) { return a->seq_ < b->seq_; });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
  }
};

namespace {
ProcessState::Registrar physicsReset("engine::Physics", [] { PhysicsWorld::Reset(); }, 100);
}  // namespace

// --- Physics ---

Vector3 Physics::gravity() { return PhysicsWorld::Get().gravity; }
void Physics::SetGravity(Vector3 g) {
  auto& w = PhysicsWorld::Get();
  // Stored before the loop below, since Apply reads it from here.
  w.gravity = g;
  if (w.world) w.world->setGravity(B(g));
  // Bullet's own call passes the new gravity only to bodies that are awake. Apply also reaches
  // sleeping ones and wakes them, so a body at rest responds to the change.
  for (auto* rb : w.bodies) rb->Apply();
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int layerMask) {
  auto& w = PhysicsWorld::Get();
  w.Sync(true);
  // A zero or negative radius becomes a tiny sphere, so the query then works as a test of a point.
  btSphereShape sphere(std::max(radius, 1e-4f));
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), B(center)));
  struct Cb : btCollisionWorld::ContactResultCallback {
    std::vector<Collider*>* out;
    const btCollisionObject* probe;
    int mask = ~0;
    // Objects without a collider on a layer of the mask are left out before their shapes are tested.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      if (!ContactResultCallback::needsCollision(proxy)) return false;
      // ~0 means no filtering at all, so it also lets in layers outside 0 to 31, which no other
      // mask can match.
      if (mask == ~0) return true;
      auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      if (o == probe) return true;
      auto inMask = [&](const Collider* c) {
        int layer = c->gameObject()->layer();
        return layer >= 0 && layer < 32 && (mask & (1 << layer));
      };
      if (o->getUserIndex() == TAG_COLLIDER) return inMask(static_cast<const Collider*>(o->getUserPointer()));
      if (o->getUserIndex() == TAG_BODY) {
        // A body is tested as a whole, so one part on a wanted layer lets it through; its other
        // parts are sorted out after the test.
        for (auto* c : static_cast<const Rigidbody*>(o->getUserPointer())->parts_)
          if (inMask(c)) return true;
        return false;
      }
      return true;
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
      // Bullet may report shapes that are close but still apart. Only touching (0) or overlapping
      // (below 0) counts.
      if (cp.getDistance() > 0) return 0;
      // The probe can come as either of the two objects, so the other one and its child index are
      // chosen to match. A collider may be added several times here; Ordered removes the repeats.
      bool first = w0->getCollisionObject() == probe;
      const btCollisionObject* other = first ? w1->getCollisionObject() : w0->getCollisionObject();
      if (auto* c = PhysicsWorld::ColliderOf(other, first ? i1 : i0)) out->push_back(c);
      return 0;
    }
  } cb;
  std::vector<Collider*> found;
  cb.out = &found;
  cb.probe = &probe;
  cb.mask = layerMask;
  w.World().contactTest(&probe, cb);
  // Drops the parts that came in with a matching neighbour. For mask 8 (layer 3) and a body with
  // parts on layers 3 and 5, the part on layer 5 goes, as 8 & 32 is 0.
  if (layerMask != ~0)
    std::erase_if(found, [layerMask](Collider* c) {
      int layer = c->gameObject()->layer();
      return layer < 0 || layer > 31 || !(layerMask & (1 << layer));
    });
  return w.Ordered(std::move(found));
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance) {
  auto& w = PhysicsWorld::Get();
  w.Sync(true);
  std::vector<RaycastHit> hits;
  float m = direction.Magnitude();
  // A zero direction cannot be normalized. Writing the test as !(x > 0) also turns away a NaN
  // distance along with zero and negative ones.
  if (m == 0 || !(maxDistance > 0)) return hits;
  Vector3 d = direction / m;
  // Bullet casts between two points and needs a finite end, so an unlimited ray stops at 100000
  // units.
  float length = std::isfinite(maxDistance) ? maxDistance : 1e5f;
  btVector3 from = B(origin), to = B(origin + d * length);
  struct Cb : btCollisionWorld::RayResultCallback {
    std::vector<RaycastHit>* out;
    btVector3 from, to;
    float length;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
      // For a compound shape Bullet puts the child's index in this field. Without shape info, -1
      // makes ColliderOf pick the first part.
      int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
      Collider* c = PhysicsWorld::ColliderOf(r.m_collisionObject, child);
      if (!c) return 1;
      RaycastHit h;
      h.collider = c;
      // Some shapes report the normal in the object's own axes, which then has to be turned into
      // world space.
      btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                       : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
      h.normal = V(n);
      h.point = V(from.lerp(to, r.m_hitFraction));
      // The fraction runs from 0 at the origin to 1 at the end of the ray: 0.25 of a 40 unit ray
      // is a distance of 10.
      h.distance = static_cast<float>(r.m_hitFraction) * length;
      out->push_back(h);
      // The closest fraction is left at 1 and not lowered to this hit, so the ray is not cut short
      // and objects farther along are still reported.
      return 1;
    }
  } cb;
  cb.out = &hits;
  cb.from = from;
  cb.to = to;
  cb.length = length;
  w.World().rayTest(from, to, cb);
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  // The hits are sorted nearest first by now, so the first one kept for each collider is its
  // nearest.
  std::vector<RaycastHit> unique;
  for (auto& h : hits)
    if (std::none_of(unique.begin(), unique.end(), [&](const RaycastHit& u) { return u.collider == h.collider; }))
      unique.push_back(h);
  return unique;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance) {
  auto all = RaycastAll(origin, direction, maxDistance);
  // On a miss `hit` is cleared, so it never keeps the result of an earlier cast.
  hit = all.empty() ? RaycastHit{} : all.front();
  return !all.empty();
}

void Physics::SyncTransforms() { PhysicsWorld::Get().Sync(true); }

void Physics::Simulate(float seconds) {
  // Zero, negative and NaN times do nothing, not even a sync or contact events.
  if (seconds > 0) PhysicsWorld::Get().Step(seconds);
}

void Physics::Install() {
  auto& w = PhysicsWorld::Get();
  // A second hook would simulate twice in each fixed step. Reset clears the flag, so that Install
  // can hook in again afterwards.
  if (w.installed) return;
  w.installed = true;
  Engine::fixedStep().Add([] { Simulate(static_cast<float>(Time::fixedDeltaTime())); });
}

// --- Rigidbody ---

void Rigidbody::OnEnable() {
  auto& w = PhysicsWorld::Get();
  if (registered_) return;
  registered_ = true;
  dirty_ = true;
  w.bodies.push_back(this);
  // Any collider on this object or below it may now belong to this body, so all are marked for
  // building. The Bullet body itself is made by the next Sync.
  for (auto* c : w.colliders) c->dirty_ = true;
}
void Rigidbody::OnDisable() {
  auto& w = PhysicsWorld::Get();
  if (!registered_) return;
  // Saved while the Bullet body still exists; once RemoveBody has freed it, these fields are what
  // the next build starts from.
  velocity_ = velocity();
  angular_velocity_ = angularVelocity();
  w.RemoveBody(this);
  registered_ = false;
  std::erase(w.bodies, this);
  for (auto* c : w.colliders) c->dirty_ = true;
}
Rigidbody::~Rigidbody() {
  if (!registered_) return;
  auto& w = PhysicsWorld::Get();
  // Also clears `built_body_` in the parts, so that none of them is left pointing at this body.
  w.RemoveBody(this);
  std::erase(w.bodies, this);
}

void Rigidbody::Apply() {
  if (!body_) return;
  // Bullet multiplies the velocity by (1 - damping)^dt each step, so this choice gives a decay of
  // e^(-drag * t). Drag 1 makes a damping of about 0.632 and leaves about 37% of the speed after
  // one second. Negative drag counts as 0.
  float damping = 1 - std::exp(-std::max(drag_, 0.0f));
  float angular = 1 - std::exp(-std::max(angular_drag_, 0.0f));
  body_->setDamping(damping, angular);
  int c = constraints_;
  // A factor of 0 blocks all motion the solver would give along that axis, and 1 leaves it free.
  body_->setLinearFactor({c & RigidbodyConstraints::FreezePositionX ? 0.0f : 1.0f, c & RigidbodyConstraints::FreezePositionY ? 0.0f : 1.0f,
                          c & RigidbodyConstraints::FreezePositionZ ? 0.0f : 1.0f});
  body_->setAngularFactor({c & RigidbodyConstraints::FreezeRotationX ? 0.0f : 1.0f, c & RigidbodyConstraints::FreezeRotationY ? 0.0f : 1.0f,
                           c & RigidbodyConstraints::FreezeRotationZ ? 0.0f : 1.0f});
  if (use_gravity_) {
    body_->setFlags(body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body_->setGravity(B(PhysicsWorld::Get().gravity));
  } else {
    // The flag keeps a later change of the world's gravity from reaching this body; the zero set
    // below removes what it already has.
    body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body_->setGravity({0, 0, 0});
  }
  // A sleeping body is not simulated, so without waking it the new settings would have no effect
  // until something else touched it.
  body_->activate(true);
}

void Rigidbody::SetMass(float m) {
  // Mass and inertia are fixed when the Bullet body is built, so the change waits for the rebuild
  // in the next Sync. Drag, gravity and constraints go through Apply and reach a live body at
  // once.
  mass_ = m;
  dirty_ = true;
}
void Rigidbody::SetDrag(float d) {
  drag_ = d;
  Apply();
}
void Rigidbody::SetAngularDrag(float d) {
  angular_drag_ = d;
  Apply();
}
void Rigidbody::SetIsKinematic(bool k) {
  if (k == kinematic_) return;
  kinematic_ = k;
  dirty_ = true;
}
void Rigidbody::SetDetectCollisions(bool detect) {
  if (detect == detect_collisions_) return;
  detect_collisions_ = detect;
  dirty_ = true;
}
void Rigidbody::SetUseGravity(bool g) {
  use_gravity_ = g;
  Apply();
}
void Rigidbody::SetConstraints(int flags) {
  constraints_ = flags;
  Apply();
}
Vector3 Rigidbody::velocity() const { return body_ ? V(body_->getLinearVelocity()) : velocity_; }
void Rigidbody::SetVelocity(Vector3 v) {
  // Kept even when a body exists; before the first build it is the velocity the body will start
  // with.
  velocity_ = v;
  if (body_) {
    body_->setLinearVelocity(B(v));
    body_->activate(true);
  }
}
Vector3 Rigidbody::angularVelocity() const { return body_ ? V(body_->getAngularVelocity()) : angular_velocity_; }
void Rigidbody::SetAngularVelocity(Vector3 w) {
  angular_velocity_ = w;
  if (body_) {
    body_->setAngularVelocity(B(w));
    body_->activate(true);
  }
}
Vector3 Rigidbody::position() const {
  if (!body_) return transform()->position();
  // The Bullet body sits at its shape's centre when it has one collider, so the offset is undone
  // to give the object's position.
  return V((body_->getWorldTransform() * PhysicsWorld::OffsetOf(this).inverse()).getOrigin());
}

void Rigidbody::AddForce(Vector3 f, ForceMode mode) {
  // Aimed at the centre of mass, so the force moves the body without turning it.
  AddForceAtPosition(f, body_ ? V(body_->getCenterOfMassPosition()) : transform()->position(), mode);
}

void Rigidbody::AddForceAtPosition(Vector3 f, Vector3 point, ForceMode mode) {
  if (kinematic_) return;
  if (!body_) {
    // Pushed before its first step (made this frame): the push becomes the velocity it is built with, a
    // force acting for one fixed step. It does not turn the body.
    float m = std::max(mass_, 1e-6f);
    float dt = static_cast<float>(Time::fixedDeltaTime());
    switch (mode) {
      // With force 10, mass 2 and a step of 0.02 s the velocity grows by 10 * 0.02 / 2 = 0.1.
      case ForceMode::Force: velocity_ += f * (dt / m); break;
      case ForceMode::Acceleration: velocity_ += f * dt; break;
      case ForceMode::Impulse: velocity_ += f * (1 / m); break;
      case ForceMode::VelocityChange: velocity_ += f; break;
    }
    return;
  }
  // The same lower limit as in BuildBody, so that multiplying by `m` below cancels Bullet's
  // division by the body's mass.
  float m = std::max(mass_, 1e-6f);
  btVector3 rel = B(point) - body_->getCenterOfMassPosition();
  body_->activate(true);
  switch (mode) {
    case ForceMode::Force: body_->applyForce(B(f), rel); break;
    // Bullet divides a force by the mass, so it is multiplied in first: acceleration 3 on mass 4
    // is applied as 12 and comes out as 3 again.
    case ForceMode::Acceleration: body_->applyForce(B(f * m), rel); break;
    case ForceMode::Impulse: body_->applyImpulse(B(f), rel); break;
    case ForceMode::VelocityChange: body_->applyImpulse(B(f * m), rel); break;
  }
}

bool Rigidbody::IsSleeping() const { return body_ && !body_->isActive(); }

void Rigidbody::MovePosition(Vector3 p) {
  // Only notes the target; the next step moves the body there. A second call before that step
  // replaces the first.
  has_move_ = true;
  move_target_ = p;
}

void Rigidbody::Load(const Values& v) {
  // Fills the fields directly, without Apply or a dirty mark, so the values take effect when the
  // body is next built.
  v.Get("mass", mass_);
  v.Get("drag", drag_);
  v.Get("angularDrag", angular_drag_);
  v.Get("isKinematic", kinematic_);
  v.Get("useGravity", use_gravity_);
  v.Get("detectCollisions", detect_collisions_);
  v.Get("constraints", constraints_);
  int interpolation = static_cast<int>(interpolation_);
  // A number outside 0 to 2 is ignored and the current setting stays, so no invalid enum value is
  // stored.
  if (v.Get("interpolation", interpolation) && interpolation >= 0 && interpolation <= 2)
    interpolation_ = static_cast<RigidbodyInterpolation>(interpolation);
  v.Get("velocity", velocity_);
}

// --- Collider ---

void Collider::OnEnable() {
  auto& w = PhysicsWorld::Get();
  if (registered_) return;
  registered_ = true;
  // A fresh number on every enabling, so a collider that is switched off and on again moves to the
  // end of the creation order.
  seq_ = w.nextSeq++;
  dirty_ = true;
  w.colliders.push_back(this);
}
void Collider::OnDisable() {
  auto& w = PhysicsWorld::Get();
  if (!registered_) return;
  w.RemoveObject(this);
  if (built_body_) built_body_->dirty_ = true;
  built_body_ = nullptr;
  registered_ = false;
  std::erase(w.colliders, this);
}
Collider::~Collider() {
  if (!registered_) return;
  auto& w = PhysicsWorld::Get();
  w.RemoveObject(this);
  for (auto* rb : w.bodies) {
    if (std::find(rb->parts_.begin(), rb->parts_.end(), this) == rb->parts_.end()) continue;
    std::erase(rb->parts_, this);
    rb->dirty_ = true;
  }
  std::erase(w.colliders, this);
}

Rigidbody* Collider::attachedRigidbody() const {
  // Starts at the collider's own object and climbs, so the nearest active, enabled body wins.
  // Disabled bodies are passed over in favour of one higher up, and null makes the collider static
  // scenery.
  for (const Transform* t = transform(); t; t = t->parent())
    for (auto* rb : t->gameObject()->GetComponents<Rigidbody>())
      if (rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

// Setters may be called many times in a frame; they share a single rebuild in the next Sync.
void Collider::MarkChanged() { dirty_ = true; }
void Collider::SetIsTrigger(bool t) {
  is_trigger_ = t;
  MarkChanged();
}
void Collider::SetCenter(Vector3 c) {
  center_ = c;
  MarkChanged();
}
void Collider::SetBounciness(float b) {
  bounciness_ = Mathf::Clamp01(b);
  MarkChanged();
}
void Collider::SetSharedMaterial(std::shared_ptr<PhysicsMaterial> material) {
  material_ = std::move(material);
  MarkChanged();
}
float Collider::EffectiveFriction() const { return material_ ? material_->friction() : 0.6f; }
// A material replaces the collider's own bounciness altogether; the two are not combined.
float Collider::EffectiveBounciness() const { return material_ ? material_->bounciness() : bounciness_; }

PhysicsMaterial::PhysicsMaterial(float friction, float bounciness)
    : friction_(std::max(friction, 0.0f)), bounciness_(Mathf::Clamp01(bounciness)) {}
void PhysicsMaterial::SetFriction(float f) {
  friction_ = std::max(f, 0.0f);
  // Colliders sharing the material are not told of the change. Each one's next Sync sees that the
  // version differs from the one it was built with and builds it again.
  ++version_;
}
void PhysicsMaterial::SetBounciness(float b) {
  bounciness_ = Mathf::Clamp01(b);
  ++version_;
}

void Collider::Load(const Values& v) {
  v.Get("isTrigger", is_trigger_);
  v.Get("center", center_);
  if (v.Get("bounciness", bounciness_)) bounciness_ = Mathf::Clamp01(bounciness_);
}

void* SphereCollider::MakeShape(Vector3 s) const {
  // A sphere cannot be stretched, so the largest scale by size is used: radius 0.5 at scale (1,
  // -3, 2) gives 1.5. The caller owns the returned shape.
  float k = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  return new btSphereShape(std::max(radius_ * k, 1e-4f));
}
void SphereCollider::SetRadius(float r) {
  radius_ = r;
  MarkChanged();
}
void SphereCollider::Load(const Values& v) {
  Collider::Load(v);
  v.Get("radius", radius_);
}

void* BoxCollider::MakeShape(Vector3 s) const {
  // Bullet takes half sizes, which must be positive: size (2, 1, 1) at scale (1, -4, 1) gives (1,
  // 2, 0.5). The lower limit gives a flat box a little thickness.
  Vector3 h = Vector3::Scale(size_, s) * 0.5f;
  return new btBoxShape({std::max(std::fabs(h.x), 1e-4f), std::max(std::fabs(h.y), 1e-4f), std::max(std::fabs(h.z), 1e-4f)});
}
void BoxCollider::SetSize(Vector3 s) {
  size_ = s;
  MarkChanged();
}
void BoxCollider::Load(const Values& v) {
  Collider::Load(v);
  v.Get("size", size_);
}

// --- SpringJoint ---

void SpringJoint::OnEnable() {
  if (registered_) return;
  registered_ = true;
  PhysicsWorld::Get().joints.push_back(this);
}
void SpringJoint::OnDisable() {
  if (!registered_) return;
  registered_ = false;
  std::erase(PhysicsWorld::Get().joints, this);
}
SpringJoint::~SpringJoint() {
  // Covers a joint destroyed while still enabled, which ApplySprings would otherwise go on
  // reading.
  if (registered_) std::erase(PhysicsWorld::Get().joints, this);
}
void SpringJoint::Load(const Values& v) {
  v.Get("connectedBody", connectedBody);
  v.Get("spring", spring);
  v.Get("damper", damper);
  v.Get("minDistance", minDistance);
  v.Get("maxDistance", maxDistance);
  v.Get("anchor", anchor);
  v.Get("connectedAnchor", connectedAnchor);
}

}  // namespace engine
