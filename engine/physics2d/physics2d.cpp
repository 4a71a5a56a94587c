/*
 * Mirrors the engine's 2D physics components into one Box2D world, steps it and answers queries on
 * it. Components register when enabled, and Sync then makes, moves or rebuilds the Box2D objects
 * to match transforms and settings; steps and world queries run it first. A step applies waiting
 * pushes and moves, lets Box2D solve, writes the bodies' places back to their transforms and last
 * raises contact events. The components hold raw pointers into the world, so whatever destroys a
 * Box2D object must also clear the pointers to it.
 */
#include "engine/physics2d/physics2d.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <box2d/box2d.h>

#include "engine/contact_pairs.h"
#include "engine/content.h"
#include "engine/engine.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/hinge_joint2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/physics2d/spring_joint2d.h"
#include "engine/process_state.h"
#include "engine/time.h"

namespace engine {

namespace {

// Only the turn about z matters to the 2D world. The result is in radians and comes from a
// rotation, so whole turns are lost, unlike in Box2D's own body angle.
float AngleOf(const Transform* t) {
  float deg = t->rotation().EulerAngles().z;
  return deg * Mathf::Deg2Rad;
}

b2Vec2 V(Vector2 v) { return {v.x, v.y}; }
Vector2 V(b2Vec2 v) { return {v.x, v.y}; }

// Twice the signed area of a polygon (positive when counter-clockwise).
float SignedArea2(const std::vector<b2Vec2>& p) {
  // For the unit square (0,0), (1,0), (1,1), (0,1) the four terms are 0, 1, 1 and 0, so the result
  // is 2. The modulo closes the outline from the last point to the first.
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const b2Vec2& u = p[i];
    const b2Vec2& w = p[(i + 1) % p.size()];
    a += u.x * w.y - w.x * u.y;
  }
  return a;
}

// Positive when the path from o through a turns left towards b, negative when it turns right, and
// zero when the three lie on a line. For (0,0), (1,0), (0,1) it is 1.
float Cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Expects counter-clockwise points, since a clockwise outline has right turns and would fail.
// Points in a straight line give zero and are allowed.
bool IsConvex(const std::vector<b2Vec2>& p) {
  for (size_t i = 0; i < p.size(); ++i)
    if (Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) < 0) return false;
  return true;
}

// A polygon Box2D accepts: no two points closer than its weld distance and a clear area.
bool Acceptable(const std::vector<b2Vec2>& p) {
  // Box2D's polygon set-up asserts on a degenerate shape, so such parts have to be turned away
  // here. The distance below is compared squared: 4 times the slop squared means two slops apart.
  if (p.size() < 3 || p.size() > static_cast<size_t>(b2_maxPolygonVertices)) return false;
  for (size_t i = 0; i < p.size(); ++i)
    for (size_t j = i + 1; j < p.size(); ++j)
      if (b2DistanceSquared(p[i], p[j]) < 4 * b2_linearSlop * b2_linearSlop) return false;
  return std::fabs(SignedArea2(p)) > 1e-5f;
}

// Splits a simple polygon (counter-clockwise) into triangles by ear clipping.
std::vector<std::vector<b2Vec2>> Triangulate(std::vector<b2Vec2> p) {
  std::vector<std::vector<b2Vec2>> out;
  // A polygon of n points gives n - 2 triangles, one for each clipped ear plus the last three
  // points. Each pass removes a point or leaves the loop, and the guard is a further upper bound
  // on the passes.
  size_t guard = p.size() * p.size() + 8;
  while (p.size() > 3 && guard-- > 0) {
    bool clipped = false;
    for (size_t i = 0; i < p.size(); ++i) {
      b2Vec2 a = p[(i + p.size() - 1) % p.size()], b = p[i], c = p[(i + 1) % p.size()];
      // A zero cross product is skipped as well, because three points in a line would make a
      // triangle without area.
      if (Cross(a, b, c) <= 0) continue;  // reflex corner
      bool inside = false;
      for (size_t j = 0; j < p.size() && !inside; ++j) {
        b2Vec2 q = p[j];
        // Corners are compared by value, so another point at the same place as a corner does not
        // block the ear.
        if (q == a || q == b || q == c) continue;
        // Points on the triangle's edge count as inside, which stops an ear from being cut along
        // another part of the outline.
        inside = Cross(a, b, q) >= 0 && Cross(b, c, q) >= 0 && Cross(c, a, q) >= 0;
      }
      if (inside) continue;
      out.push_back({a, b, c});
      p.erase(p.begin() + static_cast<long>(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // not a simple polygon: keep what was found
  }
  if (p.size() == 3) out.push_back(p);
  return out;
}

}  // namespace

/// The world and its bookkeeping. One per process, made on first use.
///
/// Contact events come from comparing the touching pairs after each step with those after the step
/// before, so rebuilding a collider's fixtures (after a scale change, say) does not report a new contact.
class Physics2DWorld {
 public:
  using Phase = ContactPhase;
  using Pairs = ContactPairs<Collider2D, ContactPoint2D, Vector2, b2Contact*>;
  using Touching = Pairs::Touching;

  std::unique_ptr<b2World> world;
  Vector2 gravity{0, -9.81f};
  std::vector<Collider2D*> colliders;  // registered, in registration order
  std::vector<Rigidbody2D*> bodies;
  std::vector<HingeJoint2D*> hinges;  // registered, in registration order
  b2Body* hingeGround = nullptr;      // the static body that hinges pin to, made on first use
  std::vector<SpringJoint2D*> joints;
  Pairs pairs;
  unsigned long nextSeq = 1;
  bool installed = false;
  unsigned long version = 0;  // the engine's `HierarchyVersion`, read at the start of each sync and contact pass

  static Physics2DWorld& Get() {
    // Never destroyed: colliders and bodies unregister here from their destructors, whenever those run.
    static Physics2DWorld* w = new Physics2DWorld();
    return *w;
  }
  static void Reset() {
    auto& w = Get();
    // Components are gone by now (the engine resets first); drop the rest.
    w.colliders.clear();
    w.bodies.clear();
    w.hinges.clear();
    // The world owns this body and frees it in the reset below, so the pointer must not outlive
    // it.
    w.hingeGround = nullptr;
    w.joints.clear();
    w.pairs.Clear();
    w.world.reset();
    w.gravity = {0, -9.81f};
    // Lets the next Install subscribe to the fixed step again.
    w.installed = false;
  }

  // Joints Box2D destroys with one of their bodies are forgotten here, to be made again by the next sync.
  // Each joint's user data is its component: a revolute joint belongs to a hinge, a distance joint to a spring.
  struct JointListener : b2DestructionListener {
    // Box2D calls this only for joints that go because a body was destroyed. Code that destroys a
    // joint itself gets no call and has to clear `joint_` on its own.
    void SayGoodbye(b2Joint* joint) override {
      uintptr_t owner = joint->GetUserData().pointer;
      if (!owner) return;
      if (joint->GetType() == e_revoluteJoint) reinterpret_cast<HingeJoint2D*>(owner)->joint_ = nullptr;
      if (joint->GetType() == e_distanceJoint) reinterpret_cast<SpringJoint2D*>(owner)->joint_ = nullptr;
    }
    void SayGoodbye(b2Fixture*) override {}
  } jointListener;

  b2World& World() {
    if (!world) {
      // Gravity set before the first use has only been stored in `gravity`, and takes effect here.
      world = std::make_unique<b2World>(V(gravity));
      world->SetDestructionListener(&jointListener);
    }
    return *world;
  }

  // --- contacts ---

  static Collider2D* Owner(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

  // The rigid body a collider moves with, looked up again only after the hierarchy changed.
  static Rigidbody2D* Attached(Collider2D* c) {
    // The cached answer is checked against the world's `version`, not the engine's, so `version`
    // must be read anew before a pass that relies on it, as Sync and UpdateContacts do.
    return CachedAsOf(c->attached_, c->attached_version_, Get().version, [c] { return c->attachedRigidbody(); });
  }

  // Whether any component hears this collider's contacts (looked up again after the hierarchy changed).
  static bool Hears(Collider2D* c) {
    return CachedAsOf(c->hears_, c->heard_version_, Get().version,
                      [c] { return HearsContacts<ITriggerHandler2D, ICollisionHandler2D>(c); });
  }

  void UpdateContacts() {
    version = Engine::HierarchyVersion();
    pairs.Begin();
    for (b2Contact* contact = World().GetContactList(); contact; contact = contact->GetNext()) {
      // Box2D lists a contact as soon as two bounding boxes overlap, so the shapes themselves may
      // still be apart.
      if (!contact->IsTouching() || !contact->IsEnabled()) continue;
      Collider2D* a = Owner(contact->GetFixtureA());
      Collider2D* b = Owner(contact->GetFixtureB());
      if (!a || !b || a == b) continue;
      pairs.Add(a, a->seq_, b, b->seq_, contact);
    }
    // A pair is described by its first contact in the list.
    auto describe = [](Touching& t, std::span<const Pairs::Found> found) {
      const Pairs::Found& f = found.front();
      b2Contact* contact = f.detail;
      t.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
      // Contact points and speeds only for pairs that someone hears.
      if (Hears(f.a) || Hears(f.b)) {
        b2WorldManifold m;
        contact->GetWorldManifold(&m);
        int n = contact->GetManifold()->pointCount;
        // Only the first `pointCount` entries of the world manifold are filled. Sensor contacts
        // have none, so a trigger pair keeps an empty contact list.
        for (int k = 0; k < n; ++k) t.contacts.push_back({V(m.points[k]), V(m.normal)});
        b2Body* ba = contact->GetFixtureA()->GetBody();
        b2Body* bb = contact->GetFixtureB()->GetBody();
        // The velocities are read after the solver has run and are those of the centres of mass,
        // so spin at the contact point is not included. The sign is B minus A for both receivers.
        t.relativeVelocity = V(bb->GetLinearVelocity() - ba->GetLinearVelocity());
      }
    };
    pairs.Update(describe, [this](Phase phase, const Touching& t) {
      version = Engine::HierarchyVersion();  // handlers may have changed who hears
      if (t.a && t.b && Hears(t.a.get())) Engine::Guard("OnContact2D", t.a.get(), [&] { Send(t.a.get(), t.b.get(), phase, t); });
      // Both colliders are tested again because the handler just called may have destroyed either
      // of them.
      if (t.a && t.b && Hears(t.b.get())) Engine::Guard("OnContact2D", t.b.get(), [&] { Send(t.b.get(), t.a.get(), phase, t); });
    });
  }

  static void Send(Collider2D* self, Collider2D* other, Phase phase, const Touching& t) {
    if (t.trigger) {
      for (auto* h : ContactHandlersOf<ITriggerHandler2D>(self)) {
        if (phase == Phase::Enter) h->OnTriggerEnter2D(other);
        else if (phase == Phase::Stay) h->OnTriggerStay2D(other);
        else h->OnTriggerExit2D(other);
      }
      return;
    }
    Collision2D c;
    // The event is told from the receiver's side: `collider` is what it met and `otherCollider` is
    // its own. The same pair therefore gives two events with these swapped.
    c.collider = other;
    c.otherCollider = self;
    // Looked up afresh and not through the cache, since an earlier handler may have changed the
    // hierarchy during this pass.
    c.rigidbody = other->attachedRigidbody();
    c.gameObject = other->gameObject();
    c.relativeVelocity = t.relativeVelocity;
    c.contacts = t.contacts;
    for (auto* h : ContactHandlersOf<ICollisionHandler2D>(self)) {
      if (phase == Phase::Enter) h->OnCollisionEnter2D(c);
      else if (phase == Phase::Stay) h->OnCollisionStay2D(c);
      else h->OnCollisionExit2D(c);
    }
  }

  // --- bodies and fixtures ---

  void DestroyFixtures(Collider2D* c) {
    // A rigid body may carry other colliders, so only this collider's fixtures are taken off it,
    // while a static body made for this collider goes as well. Afterwards the collider looks as if
    // it had never been built, and the next Sync builds it again if it is still registered.
    if (c->body_) {
      for (auto* f : c->fixtures_) c->body_->DestroyFixture(f);
      if (c->owns_body_) World().DestroyBody(c->body_);
    }
    c->fixtures_.clear();
    c->body_ = nullptr;
    c->owns_body_ = false;
    c->built_rigidbody_ = nullptr;
    c->dirty_ = true;
  }

  void DestroyBody(Rigidbody2D* rb) {
    if (!rb->body_) return;
    // Destroying a Box2D body also frees its fixtures and joints. Colliders on it must drop their
    // pointers here, or a later rebuild would destroy freed fixtures; joints are cleared by the
    // listener during the call below.
    for (auto* c : colliders)
      if (c->body_ == rb->body_) {
        c->fixtures_.clear();
        c->body_ = nullptr;
        c->built_rigidbody_ = nullptr;
        c->dirty_ = true;
      }
    World().DestroyBody(rb->body_);
    rb->body_ = nullptr;
  }

  void MakeBody(Rigidbody2D* rb) {
    b2BodyDef def;
    def.type = rb->type_ == RigidbodyType2D::Dynamic ? b2_dynamicBody
               : rb->type_ == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                          : b2_staticBody;
    Vector3 p = rb->transform()->position();
    def.position = {p.x, p.y};
    def.angle = AngleOf(rb->transform());
    // Includes speed that was set, or gathered by AddForce, while there was no body.
    def.linearVelocity = V(rb->velocity_);
    def.angularVelocity = rb->angular_velocity_ * Mathf::Deg2Rad;
    def.linearDamping = rb->drag_;
    def.angularDamping = rb->angular_drag_;
    def.gravityScale = rb->gravity_scale_;
    def.fixedRotation = rb->freeze_rotation_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
    rb->body_ = World().CreateBody(&def);
    // Records the transform as already taken over. Without this the next Sync would take the
    // object's place for a move made by game code.
    rb->synced_pos_ = {p.x, p.y};
    rb->synced_angle_ = def.angle;
    rb->synced_world_ = p;
    rb->synced_rotation_ = rb->transform()->rotation();
    // Makes the first step write the transform back, even if the body falls asleep in it.
    rb->was_awake_ = true;
    ApplyMass(rb);  // a body without colliders (a joint's end) still has its mass
    // The new body may be the nearest one above colliders that were static or sat on another body,
    // so their fixtures have to be placed again.
    for (auto* c : colliders) c->dirty_ = true;
  }

  // Puts the component's mass on the body in place of the one Box2D worked out from area, scaling
  // the inertia to match. A 2 by 1 box at density 1 has mass 2, so a component mass of 4 gives k =
  // 2 and twice the inertia. Repeating the call changes nothing, because k is then 1. A mass of
  // zero or less counts as 1.
  static void ApplyMass(Rigidbody2D* rb) {
    if (!rb->body_ || rb->type_ != RigidbodyType2D::Dynamic) return;
    b2MassData md;
    rb->body_->GetMassData(&md);
    float mass = rb->mass_ > 0 ? rb->mass_ : 1;
    if (md.mass > 0) {
      float k = mass / md.mass;
      md.I *= k;
    }
    if (rb->custom_center_) {
      // Box2D's inertia is about the body's origin: keep the part about the centre and move the centre.
      float own = md.I - mass * b2Dot(md.center, md.center);
      md.center = V(rb->center_of_mass_);
      // SetMassData subtracts the centre's share again and needs a positive rest, so a body with
      // no inertia of its own is given 0.
      md.I = own > 1e-9f ? own + mass * b2Dot(md.center, md.center) : 0;
    }
    md.mass = mass;
    rb->body_->SetMassData(&md);
  }

  void MakeHinge(HingeJoint2D* j) {
    auto* rb = j->GetComponent<Rigidbody2D>();
    // Sync calls this for each hinge that has no joint, so returning here just puts the attempt
    // off until a body exists.
    if (!rb || !rb->isActiveAndEnabled() || !rb->body_) return;
    if (!hingeGround) {
      b2BodyDef def;
      hingeGround = World().CreateBody(&def);
    }
    Vector3 w = j->transform()->TransformPoint({j->anchor.x, j->anchor.y, 0});
    b2RevoluteJointDef def;
    // Initialize stores the point in both bodies' local frames along with the present angle
    // between them. That is why the joint angle starts at 0 and why a later change of `anchor`
    // does nothing until the joint is made again.
    def.Initialize(hingeGround, rb->body_, {w.x, w.y});
    def.userData.pointer = reinterpret_cast<uintptr_t>(j);
    j->joint_ = World().CreateJoint(&def);
    j->pinned_ = {w.x, w.y};
  }

  // Rebuilds a collider from nothing: picks the body, records what Sync will compare later, then
  // turns each outline into fixtures in the body's frame. Scale is baked into the fixtures, as
  // Box2D bodies have none, so a new scale needs a new build.
  void Build(Collider2D* c) {
    DestroyFixtures(c);
    Rigidbody2D* rb = Attached(c);
    const Transform* t = c->transform();
    const Transform* bodyT = t;
    if (rb && !rb->simulated_) {
      // Out of the world with its body: nothing to build until the body simulates again.
      c->built_rigidbody_ = rb;
      c->built_scale_ = t->lossyScale();
      c->dirty_ = false;
      return;
    }
    if (rb) {
      if (!rb->body_) MakeBody(rb);
      c->body_ = rb->body_;
      bodyT = rb->transform();
    } else {
      b2BodyDef def;
      def.type = b2_staticBody;
      Vector3 p = t->position();
      def.position = {p.x, p.y};
      def.angle = AngleOf(t);
      c->body_ = World().CreateBody(&def);
      c->owns_body_ = true;
      // Sync compares the object with these and, when it has moved, shifts the static body without
      // building the fixtures again.
      c->placed_pos_ = p;
      c->placed_rot_ = t->rotation();
    }
    c->built_rigidbody_ = rb;
    c->built_scale_ = t->lossyScale();
    c->built_relative_ = t->position() - bodyT->position();
    c->built_relative_angle_ = AngleOf(t) - AngleOf(bodyT);
    c->dirty_ = false;

    b2Transform bodyXf(c->body_->GetPosition(), b2Rot(c->body_->GetAngle()));
    // Goes from collider to world and back into the body's frame, which covers scale, parents and
    // rotation at once. With an unturned body at (1,0) and a collider object at (3,0), the local
    // point (0.5,0) becomes (3.5,0) and then (2.5,0).
    auto toBody = [&](Vector2 local) {
      Vector3 w = t->TransformPoint({local.x, local.y, 0});
      return b2MulT(bodyXf, b2Vec2{w.x, w.y});
    };
    b2FixtureDef fd;
    // An even density makes area decide how mass is shared between shapes; ApplyMass then scales
    // the sum to the component's mass.
    fd.density = 1;
    fd.friction = c->EffectiveFriction();
    fd.restitution = c->EffectiveBounciness();
    c->built_material_version_ = c->material_ ? c->material_->version() : 0;
    fd.isSensor = c->is_trigger_;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
    Vector3 s = t->lossyScale();
    for (auto& o : c->Outlines()) {
      if (o.points.empty()) {
        b2CircleShape circle;
        circle.m_p = toBody(o.center);
        // Box2D has no ellipses, so the larger scale wins: radius 0.5 at scale (2,3) becomes 1.5.
        // A circle no larger than the slop is left out.
        circle.m_radius = o.radius * std::max(std::fabs(s.x), std::fabs(s.y));
        if (circle.m_radius <= b2_linearSlop) continue;
        fd.shape = &circle;
        c->fixtures_.push_back(c->body_->CreateFixture(&fd));
        continue;
      }
      std::vector<b2Vec2> pts;
      for (auto& p : o.points) pts.push_back(toBody(p));
      if (pts.size() < 3) continue;
      // A mirrored object, such as one with x scale -1, turns a counter-clockwise outline
      // clockwise, and both IsConvex and Triangulate depend on the order.
      if (SignedArea2(pts) < 0) std::reverse(pts.begin(), pts.end());
      std::vector<std::vector<b2Vec2>> parts;
      // A convex outline with more points than Box2D takes in one shape is cut into triangles too.
      if (pts.size() <= static_cast<size_t>(b2_maxPolygonVertices) && IsConvex(pts)) {
        parts.push_back(pts);
      } else {
        parts = Triangulate(pts);
      }
      for (auto& part : parts) {
        // A part that is too thin or small is left out, so a collider can end up with fewer
        // fixtures than parts, or none.
        if (!Acceptable(part)) continue;
        b2PolygonShape poly;
        poly.Set(part.data(), static_cast<int32>(part.size()));
        fd.shape = &poly;
        // CreateFixture copies the shape, so the local one may go out of scope.
        c->fixtures_.push_back(c->body_->CreateFixture(&fd));
      }
    }
    // Adding a fixture with density makes Box2D work out the mass from area again, so the
    // component's mass and centre have to be put back last.
    if (rb) ApplyMass(rb);
  }

  // Brings the world up to date with the components. The order matters: bodies come first because
  // colliders attach to them, and joints last because they need the finished bodies and their
  // masses.
  void Sync() {
    version = Engine::HierarchyVersion();
    for (auto* rb : bodies) {
      if (!rb->body_) {
        if (!rb->simulated_) continue;
        MakeBody(rb);
      }
      // The angle (a trigonometric read of the rotation) only when the transform changed at all.
      Vector3 p = rb->transform()->position();
      Quaternion q = rb->transform()->rotation();
      if (p == rb->synced_world_ && q == rb->synced_rotation_) continue;
      rb->synced_world_ = p;
      rb->synced_rotation_ = q;
      float a = AngleOf(rb->transform());
      // Compares with the last place exchanged with the transform, so only a move by game code
      // counts. A change of z alone passes the test above but leaves the body where it is.
      if (std::fabs(p.x - rb->synced_pos_.x) > 1e-6f || std::fabs(p.y - rb->synced_pos_.y) > 1e-6f ||
          std::fabs(a - rb->synced_angle_) > 1e-6f) {
        rb->body_->SetTransform({p.x, p.y}, a);
        // Moving a body does not wake it, and a sleeping one would hang at its new place.
        rb->body_->SetAwake(true);
        rb->synced_pos_ = {p.x, p.y};
        rb->synced_angle_ = a;
      }
    }
    for (auto* c : colliders) {
      Rigidbody2D* rb = Attached(c);
      const Transform* t = c->transform();
      // Reasons to rebuild: marked as changed, no body although one is due, another rigid body now
      // nearest, a new scale, or a material edited since the build. A collider whose rigid body is
      // not simulated is meant to have no body, so that alone is no reason.
      bool rebuild = c->dirty_ || (!c->body_ && !(rb && !rb->simulated_)) || rb != c->built_rigidbody_ || !(t->lossyScale() == c->built_scale_) ||
                     (c->material_ ? c->material_->version() : 0) != c->built_material_version_;
      // A collider on the body's own object cannot move against it.
      if (!rebuild && rb && c->body_ && t != rb->transform()) {
        Vector3 rel = t->position() - rb->transform()->position();
        float relAngle = AngleOf(t) - AngleOf(rb->transform());
        // Fixtures are fixed within the body, so a collider that shifts against it must be
        // rebuilt. The distance is squared, so 1e-10 stands for 1e-5 units, enough to ignore
        // rounding.
        rebuild = (rel - c->built_relative_).SqrMagnitude() > 1e-10f || std::fabs(relAngle - c->built_relative_angle_) > 1e-6f;
      }
      if (rebuild) {
        Build(c);
        continue;
      }
      if (c->owns_body_) {
        Vector3 p = t->position();
        Quaternion q = t->rotation();
        if (p == c->placed_pos_ && q == c->placed_rot_) continue;
        c->placed_pos_ = p;
        c->placed_rot_ = q;
        float a = AngleOf(t);
        b2Vec2 bp = c->body_->GetPosition();
        if (std::fabs(p.x - bp.x) > 1e-6f || std::fabs(p.y - bp.y) > 1e-6f || std::fabs(a - c->body_->GetAngle()) > 1e-6f)
          c->body_->SetTransform({p.x, p.y}, a);
      }
    }
    for (auto* j : hinges)
      if (!j->joint_) MakeHinge(j);
    for (auto* j : joints) SyncJoint(j);
  }

  // --- joints ---

  void DestroyJoint(SpringJoint2D* j) {
    // The joint goes before its ground body, since destroying the body first would free the joint
    // and leave a second destroy to a dead pointer.
    if (j->joint_) World().DestroyJoint(j->joint_);
    j->joint_ = nullptr;
    if (j->ground_) World().DestroyBody(j->ground_);
    j->ground_ = nullptr;
  }

  // Makes, keeps or drops the joint to match its component and bodies as they are now.
  void SyncJoint(SpringJoint2D* j) {
    Rigidbody2D* own = j->GetComponent<Rigidbody2D>();
    Rigidbody2D* other = j->connectedBody.get();
    // A connected body that is set but disabled, or has no Box2D body yet, drops the joint; it is
    // not tied to the world instead. The joint returns in a later Sync once both ends are ready.
    bool bodiesReady = own && own->isActiveAndEnabled() && own->body_ &&
                       (!j->connectedBody || (other && other->isActiveAndEnabled() && other->body_));
    if (!bodiesReady) {
      DestroyJoint(j);
      return;
    }
    auto scaled = [](const Transform* t, Vector2 local) {
      Vector3 s = t->lossyScale();
      // Box2D knows no scale, so it is multiplied into the anchor: (1, 0.5) on an object scaled by
      // 2 becomes (2, 1).
      return Vector2{local.x * s.x, local.y * s.y};
    };
    if (!other && !j->ground_) {
      b2BodyDef def;
      def.type = b2_staticBody;
      // The ground body stands unturned at the origin, so its local coordinates equal world
      // coordinates and `connectedAnchor` can be used as a world point below.
      j->ground_ = World().CreateBody(&def);
    }
    SpringJoint2D::Built want;
    want.a = own->body_;
    want.b = other ? other->body_ : j->ground_;
    want.anchorA = scaled(own->transform(), j->anchor);
    want.anchorB = other ? scaled(other->transform(), j->connectedAnchor) : j->connectedAnchor;
    // The rest length is measured once, when both bodies are first ready. Measuring on each Sync
    // would make the current stretch the new rest length, and the spring would never pull.
    if (j->autoConfigureDistance && !j->distance_configured_) {
      j->distance = b2Distance(want.a->GetWorldPoint(V(want.anchorA)), want.b->GetWorldPoint(V(want.anchorB)));
    }
    j->distance_configured_ = true;
    want.distance = std::max(j->distance, SpringJoint2D::MIN_DISTANCE);
    want.frequency = j->frequency;
    want.dampingRatio = j->dampingRatio;
    want.collide = j->enableCollision;
    // Keeping an unchanged joint saves its solver state and lets its bodies sleep; making it again
    // on each Sync would wake them every step.
    if (j->joint_ && want == j->built_) return;
    if (j->joint_) World().DestroyJoint(j->joint_);
    b2DistanceJointDef def;
    def.bodyA = want.a;
    def.bodyB = want.b;
    def.localAnchorA = V(want.anchorA);
    def.localAnchorB = V(want.anchorB);
    def.length = want.distance;
    def.collideConnected = want.collide;
    if (want.frequency > 0) {
      def.minLength = 0;
      def.maxLength = 1e5f;  // far beyond any scene: no upper limit
      // Turns frequency and damping ratio into Box2D's stiffness and damping with the masses of
      // both bodies. For a body of mass 1 tied to the ground, frequency 1 and ratio 0.5 give about
      // 39.5 and 6.28.
      b2LinearStiffness(def.stiffness, def.damping, want.frequency, want.dampingRatio, want.a, want.b);
    } else {
      // Without a frequency the joint is a rigid rod, with both limits at the rest length.
      def.minLength = def.maxLength = want.distance;
    }
    def.userData.pointer = reinterpret_cast<uintptr_t>(j);
    j->joint_ = World().CreateJoint(&def);
    // A sleeping body would not feel the new joint until something else woke it.
    want.a->SetAwake(true);
    want.b->SetAwake(true);
    j->built_ = want;
  }

  void Step(float dt) {
    Sync();
    for (auto* rb : bodies)
      if (rb->pending_angular_impulse_ != 0 && rb->body_) {
        bool turns = rb->type_ == RigidbodyType2D::Dynamic && !rb->freeze_rotation_;
        // The impulse is kept for a later step, because Box2D would turn a body without inertia by
        // nothing and the push would be lost.
        if (turns && rb->body_->GetInertia() <= 0) continue;  // its colliders are not built yet
        if (turns) rb->body_->ApplyAngularImpulse(rb->pending_angular_impulse_, true);
        // Cleared even when the body cannot turn, so that an old push does not act once rotation
        // is freed.
        rb->pending_angular_impulse_ = 0;
      }
    for (auto* rb : bodies)
      if (rb->has_move_ && rb->body_) {
        // The body is put at the target before the solver runs, so contacts are found there; its
        // angle and velocity are kept.
        rb->body_->SetTransform(V(rb->move_target_), rb->body_->GetAngle());
        rb->body_->SetAwake(true);
        rb->has_move_ = false;
      }
    // The 8 and 3 are Box2D's velocity and position iterations: more of them give stiffer stacks
    // and joints at more cost.
    World().Step(dt, 8, 3);
    for (auto* rb : bodies) {
      // Static bodies follow their transform and never drive it, so nothing is written back for
      // them.
      if (!rb->body_ || rb->type_ == RigidbodyType2D::Static) continue;
      // A sleeping body did not move: its object keeps its transform (written once as the body fell asleep).
      bool awake = rb->body_->IsAwake();
      if (!awake && !rb->was_awake_) continue;
      rb->was_awake_ = awake;
      b2Vec2 p = rb->body_->GetPosition();
      Transform* t = rb->transform();
      Vector3 old = t->position();
      // The plane has no depth, so the object's z is kept; the x and y angles are kept in the same
      // way below.
      t->SetPosition({p.x, p.y, old.z});
      if (!rb->freeze_rotation_) {
        Vector3 e = t->eulerAngles();
        t->SetEulerAngles({e.x, e.y, rb->body_->GetAngle() * Mathf::Rad2Deg});
        // Read back from the transform, because the body's angle counts whole turns. A body at 370
        // degrees reads as 10 there, and storing 370 would look like a move in the next Sync.
        rb->synced_angle_ = AngleOf(t);
      }
      // The position is also read back, so rounding through a parent's transform is not taken for
      // a move by game code.
      Vector3 now = t->position();
      rb->synced_pos_ = {now.x, now.y};
      rb->synced_world_ = now;
      rb->synced_rotation_ = t->rotation();
    }
    // Comes after the write-back, so handlers see objects where the step left them.
    UpdateContacts();
  }

  // --- registration ---

  void Add(Collider2D* c) {
    if (c->registered_) return;
    c->registered_ = true;
    // Each registration takes a new number, so a collider switched off and on again goes to the
    // back of the order used to break ties in Sorted.
    c->seq_ = nextSeq++;
    c->dirty_ = true;
    colliders.push_back(c);
  }
  void Remove(Collider2D* c) {
    if (!c->registered_) return;
    DestroyFixtures(c);
    c->registered_ = false;
    std::erase(colliders, c);
  }
  void Add(Rigidbody2D* rb) {
    if (std::find(bodies.begin(), bodies.end(), rb) != bodies.end()) return;
    bodies.push_back(rb);
    // The body exists at once, but its colliders are built only in the next Sync. Until then it
    // has mass and no inertia, the case AddTorque provides for.
    if (rb->simulated_) MakeBody(rb);
  }
  bool Has(const Rigidbody2D* rb) const { return std::find(bodies.begin(), bodies.end(), rb) != bodies.end(); }
  void Add(SpringJoint2D* j) {
    if (j->registered_) return;
    j->registered_ = true;
    joints.push_back(j);
  }
  void Remove(SpringJoint2D* j) {
    if (!j->registered_) return;
    DestroyJoint(j);
    j->registered_ = false;
    std::erase(joints, j);
  }
  void Remove(Rigidbody2D* rb) {
    if (std::find(bodies.begin(), bodies.end(), rb) == bodies.end()) return;
    DestroyBody(rb);
    std::erase(bodies, rb);
    // Colliders that were on this body now belong to one further up or become static.
    for (auto* c : colliders) c->dirty_ = true;
  }
  void Add(HingeJoint2D* j) {
    if (j->registered_) return;
    j->registered_ = true;
    hinges.push_back(j);
  }
  void Remove(HingeJoint2D* j) {
    if (!j->registered_) return;
    // Tests `world` directly, since World() would create a world just to remove a joint from it.
    if (j->joint_ && world) world->DestroyJoint(j->joint_);
    j->joint_ = nullptr;
    j->registered_ = false;
    std::erase(hinges, j);
  }

  // --- queries ---

  std::vector<Collider2D*> Sorted(std::vector<Collider2D*> found) {
    // A collider made of several fixtures is found once for each, so sorting by address first
    // brings duplicates together for unique. The second sort gives the real order: lowest z first,
    // then earliest registered.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    std::sort(found.begin(), found.end(), [](Collider2D* a, Collider2D* b) {
      float za = a->transform()->position().z, zb = b->transform()->position().z;
      if (za != zb) return za < zb;
      return a->seq_ < b->seq_;
    });
    return found;
  }

  // Box2D reports fixtures whose bounding boxes, kept slightly enlarged, meet the box. That is
  // only a first sieve, so `visit` has to test the shape itself.
  template <class F>
  void Query(const b2AABB& box, F&& visit) {
    struct Cb : b2QueryCallback {
      F* f;
      bool ReportFixture(b2Fixture* fx) override {
        (*f)(fx);
        return true;
      }
    } cb;
    cb.f = &visit;
    World().QueryAABB(&cb, box);
  }
};

namespace {
ProcessState::Registrar physicsReset("engine::Physics2D", [] { Physics2DWorld::Reset(); }, 100);
}  // namespace

// --- Physics2D ---

Vector2 Physics2D::gravity() { return Physics2DWorld::Get().gravity; }

void Physics2D::SetGravity(Vector2 g) {
  auto& w = Physics2DWorld::Get();
  w.gravity = g;
  if (w.world) w.world->SetGravity(V(g));
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point) {
  auto& w = Physics2DWorld::Get();
  w.Sync();
  std::vector<Collider2D*> found;
  b2AABB box;
  // A point has no extent, so a tiny box is used to find candidates, and TestPoint makes the
  // decision. Triggers are found too, as nothing here filters out sensors.
  box.lowerBound = {point.x - 1e-4f, point.y - 1e-4f};
  box.upperBound = {point.x + 1e-4f, point.y + 1e-4f};
  w.Query(box, [&](b2Fixture* f) {
    if (f->TestPoint(V(point))) found.push_back(Physics2DWorld::Owner(f));
  });
  return w.Sorted(std::move(found));
}

Collider2D* Physics2D::OverlapPoint(Vector2 point) {
  auto all = OverlapPointAll(point);
  return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 point, Vector2 size, float angle) {
  auto& w = Physics2DWorld::Get();
  w.Sync();
  std::vector<Collider2D*> found;
  // A size of zero or below still gives a valid probe: (0, 2) becomes half sizes of one slop and
  // 1.
  float hx = std::max(std::fabs(size.x) * 0.5f, b2_linearSlop), hy = std::max(std::fabs(size.y) * 0.5f, b2_linearSlop);
  b2PolygonShape probe;
  probe.SetAsBox(hx, hy, V(point), angle * Mathf::Deg2Rad);
  b2Transform identity;
  identity.SetIdentity();
  b2AABB box;
  probe.ComputeAABB(&box, identity, 0);
  w.Query(box, [&](b2Fixture* f) {
    // The probe already holds world coordinates, hence the identity transform. The test includes
    // the thin skin Box2D keeps round polygons, so shapes a hair apart still count as overlapping.
    if (b2TestOverlap(&probe, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform()))
      found.push_back(Physics2DWorld::Owner(f));
  });
  return w.Sorted(std::move(found));
}

Collider2D* Physics2D::OverlapBox(Vector2 point, Vector2 size, float angle) {
  auto all = OverlapBoxAll(point, size, angle);
  return all.empty() ? nullptr : all.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance) {
  auto& w = Physics2DWorld::Get();
  w.Sync();
  std::vector<RaycastHit2D> hits;
  float m = direction.Magnitude();
  // Written as a negation so that a NaN distance is rejected along with zero and negative ones.
  if (m == 0 || !(distance > 0)) return hits;
  Vector2 d = direction / m;
  // Box2D needs an end point, so an endless ray is cut to a very long one.
  float length = std::isfinite(distance) ? distance : 1e6f;
  struct Cb : b2RayCastCallback {
    std::vector<RaycastHit2D>* out;
    float length;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
      RaycastHit2D h;
      h.collider = Physics2DWorld::Owner(f);
      h.point = V(p);
      h.normal = V(n);
      h.fraction = fraction;
      // The fraction is a share of the whole ray: 0.25 of a ray 10 long is a distance of 2.5.
      // Box2D reports no hit for a shape that contains the origin.
      h.distance = fraction * length;
      out->push_back(h);
      return 1;  // keep going: every hit is wanted
    }
  } cb;
  cb.out = &hits;
  cb.length = length;
  w.World().RayCast(&cb, V(origin), V(origin + d * length));
  // Box2D reports hits in the order of its tree, so they are sorted by distance, with the instance
  // id giving equal distances a fixed order. The loop below relies on this, since the first hit it
  // meets for a collider is then the nearest.
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.collider->InstanceId() < b.collider->InstanceId();
  });
  // One hit per collider, its nearest.
  std::vector<RaycastHit2D> unique;
  for (auto& h : hits)
    if (std::none_of(unique.begin(), unique.end(), [&](const RaycastHit2D& u) { return u.collider == h.collider; }))
      unique.push_back(h);
  return unique;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance) {
  auto all = RaycastAll(origin, direction, distance);
  return all.empty() ? RaycastHit2D{} : all.front();
}

void Physics2D::SyncTransforms() { Physics2DWorld::Get().Sync(); }

void Physics2D::Simulate(float seconds) {
  if (seconds <= 0) return;
  Physics2DWorld::Get().Step(seconds);
}

void Physics2D::Install() {
  auto& w = Physics2DWorld::Get();
  if (w.installed) return;
  w.installed = true;
  Engine::fixedStep().Add([] { Simulate(static_cast<float>(Time::fixedDeltaTime())); });
}

// --- Rigidbody2D ---

void Rigidbody2D::OnEnable() { Physics2DWorld::Get().Add(this); }
void Rigidbody2D::OnDisable() { Physics2DWorld::Get().Remove(this); }
Rigidbody2D::~Rigidbody2D() {
  if (body_) {
    auto& w = Physics2DWorld::Get();
    // No hooks and no object here: only the world's own records.
    std::erase(w.bodies, this);
    w.DestroyBody(this);
  }
}

void Rigidbody2D::SetSimulated(bool simulated) {
  if (simulated == simulated_) return;
  auto& w = Physics2DWorld::Get();
  if (!simulated && body_) {
    // The speeds live in the Box2D body and would go with it, so they are saved for MakeBody to
    // restore.
    velocity_ = V(body_->GetLinearVelocity());
    angular_velocity_ = body_->GetAngularVelocity() * Mathf::Rad2Deg;
    w.DestroyBody(this);
  }
  simulated_ = simulated;
  // A component that is not registered gets its body when it is enabled.
  if (simulated && !body_ && w.Has(this)) w.MakeBody(this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D t) {
  type_ = t;
  if (body_) {
    body_->SetType(t == RigidbodyType2D::Dynamic ? b2_dynamicBody : t == RigidbodyType2D::Kinematic ? b2_kinematicBody : b2_staticBody);
    // Changing the type makes Box2D work out the mass from the fixtures again, which would lose
    // the component's own.
    Physics2DWorld::ApplyMass(this);
  }
}
void Rigidbody2D::SetMass(float m) {
  mass_ = m;
  Physics2DWorld::ApplyMass(this);
}
void Rigidbody2D::SetGravityScale(float g) {
  gravity_scale_ = g;
  if (body_) body_->SetGravityScale(g);
}
void Rigidbody2D::SetDrag(float d) {
  drag_ = d;
  if (body_) body_->SetLinearDamping(d);
}
void Rigidbody2D::SetAngularDrag(float d) {
  angular_drag_ = d;
  if (body_) body_->SetAngularDamping(d);
}
void Rigidbody2D::SetFreezeRotation(bool f) {
  freeze_rotation_ = f;
  if (body_) body_->SetFixedRotation(f);
}
// While a body exists it holds the true speed; `velocity_` answers only when there is none.
Vector2 Rigidbody2D::velocity() const { return body_ ? V(body_->GetLinearVelocity()) : velocity_; }
void Rigidbody2D::SetVelocity(Vector2 v) {
  velocity_ = v;
  if (body_) {
    body_->SetLinearVelocity(V(v));
    body_->SetAwake(true);
  }
}
float Rigidbody2D::angularVelocity() const {
  return body_ ? body_->GetAngularVelocity() * Mathf::Rad2Deg : angular_velocity_;
}
void Rigidbody2D::SetAngularVelocity(float d) {
  angular_velocity_ = d;
  if (body_) body_->SetAngularVelocity(d * Mathf::Deg2Rad);
}
Vector2 Rigidbody2D::position() const {
  if (body_) return V(body_->GetPosition());
  Vector3 p = transform()->position();
  return {p.x, p.y};
}
float Rigidbody2D::rotation() const {
  return (body_ ? body_->GetAngle() : AngleOf(transform())) * Mathf::Rad2Deg;
}
void Rigidbody2D::SetRotation(float degrees) {
  Transform* t = transform();
  Vector3 e = t->eulerAngles();
  t->SetEulerAngles({e.x, e.y, degrees});
  // Without a body the transform is enough, because MakeBody reads the angle from it.
  if (!body_) return;
  float a = degrees * Mathf::Deg2Rad;
  body_->SetTransform(body_->GetPosition(), a);
  body_->SetAwake(true);
  // Marks the new rotation as already passed on. It is taken from the transform, as in Step, so
  // that degrees beyond a full turn do not look like a further move.
  synced_angle_ = AngleOf(t);
  synced_world_ = t->position();
  synced_rotation_ = t->rotation();
}
void Rigidbody2D::AddForce(Vector2 f, ForceMode2D mode) {
  if (!body_) {
    // Pushed before its first step (made this frame): the push becomes the velocity it is built with, a
    // force acting for one fixed step.
    if (type_ != RigidbodyType2D::Dynamic || !simulated_) return;
    float m = mass_ > 0 ? mass_ : 1;
    // With mass 2 and a fixed step of 0.02 s, a force of 10 adds a speed of 0.1, while an impulse
    // of 10 adds 5.
    float k = mode == ForceMode2D::Force ? static_cast<float>(Time::fixedDeltaTime()) / m : 1 / m;
    velocity_ += f * k;
    return;
  }
  if (mode == ForceMode2D::Force) {
    body_->ApplyForceToCenter(V(f), true);
  } else {
    body_->ApplyLinearImpulseToCenter(V(f), true);
  }
}
void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  // A body without its colliders yet has no turning inertia and would ignore the turn.
  if (!body_ || (type_ == RigidbodyType2D::Dynamic && body_->GetInertia() <= 0)) {
    if (type_ != RigidbodyType2D::Dynamic || !simulated_) return;
    // Kept as an impulse until Step finds a body with inertia: a torque of 3 over a fixed step of
    // 0.02 s adds 0.06, and repeated calls add up.
    pending_angular_impulse_ += mode == ForceMode2D::Force ? torque * static_cast<float>(Time::fixedDeltaTime()) : torque;
    return;
  }
  if (mode == ForceMode2D::Force) {
    body_->ApplyTorque(torque, true);
  } else {
    body_->ApplyAngularImpulse(torque, true);
  }
}
bool Rigidbody2D::IsSleeping() const { return body_ && !body_->IsAwake(); }

Vector2 Rigidbody2D::centerOfMass() const { return body_ ? V(body_->GetLocalCenter()) : center_of_mass_; }
void Rigidbody2D::SetCenterOfMass(Vector2 local) {
  // From now on ApplyMass puts this centre back after each build, where Box2D would otherwise use
  // the centre of the shapes.
  custom_center_ = true;
  center_of_mass_ = local;
  Physics2DWorld::ApplyMass(this);
}
Vector2 Rigidbody2D::worldCenterOfMass() const {
  if (body_) return V(body_->GetWorldCenter());
  Vector3 w = transform()->TransformPoint({center_of_mass_.x, center_of_mass_.y, 0});
  return {w.x, w.y};
}
void Rigidbody2D::AddForceAtPosition(Vector2 f, Vector2 position, ForceMode2D mode) {
  // Without a body there is no lever arm to work with, so the push acts as if through the centre.
  if (!body_) return AddForce(f, mode);
  if (mode == ForceMode2D::Force) {
    body_->ApplyForce(V(f), V(position), true);
  } else {
    body_->ApplyLinearImpulse(V(f), V(position), true);
  }
}

void Rigidbody2D::MovePosition(Vector2 p) {
  // Takes effect in the next step that finds a body; a second call before then replaces the first
  // target.
  has_move_ = true;
  move_target_ = p;
}

void Rigidbody2D::Load(const Values& v) {
  v.GetEnum("bodyType", type_,
            {{"Dynamic", RigidbodyType2D::Dynamic}, {"Kinematic", RigidbodyType2D::Kinematic}, {"Static", RigidbodyType2D::Static}});
  bool kinematic = false;
  // A true "isKinematic" overrides "bodyType", while false leaves it as loaded.
  if (v.Get("isKinematic", kinematic) && kinematic) type_ = RigidbodyType2D::Kinematic;
  v.Get("mass", mass_);
  v.Get("gravityScale", gravity_scale_);
  v.Get("drag", drag_);
  v.Get("angularDrag", angular_drag_);
  v.Get("freezeRotation", freeze_rotation_);
  v.Get("velocity", velocity_);
  v.Get("simulated", simulated_);
}

// --- HingeJoint2D ---

void HingeJoint2D::OnEnable() { Physics2DWorld::Get().Add(this); }
void HingeJoint2D::OnDisable() { Physics2DWorld::Get().Remove(this); }
HingeJoint2D::~HingeJoint2D() { Physics2DWorld::Get().Remove(this); }
Vector2 HingeJoint2D::connectedAnchor() const {
  if (joint_) return pinned_;
  Vector3 w = transform()->TransformPoint({anchor.x, anchor.y, 0});
  return {w.x, w.y};
}
float HingeJoint2D::jointAngle() const {
  return joint_ ? static_cast<b2RevoluteJoint*>(joint_)->GetJointAngle() * Mathf::Rad2Deg : 0;
}
void HingeJoint2D::Load(const Values& v) { v.Get("anchor", anchor); }

// --- Collider2D ---

void Collider2D::OnEnable() { Physics2DWorld::Get().Add(this); }
void Collider2D::OnDisable() { Physics2DWorld::Get().Remove(this); }
Collider2D::~Collider2D() {
  if (!registered_) return;
  auto& w = Physics2DWorld::Get();
  w.DestroyFixtures(this);
  std::erase(w.colliders, this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  // The search starts at the collider's own object and passes over disabled bodies, so a collider
  // under one moves with the next body above.
  for (const Transform* t = transform(); t; t = t->parent())
    for (auto* rb : t->gameObject()->GetComponents<Rigidbody2D>())
      if (rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

bool Collider2D::OverlapPoint(Vector2 point) const {
  if (!registered_) return false;
  // The fixtures may be behind the transforms or not built yet, so they are brought up to date
  // before the test.
  Physics2DWorld::Get().Sync();
  for (auto* f : fixtures_)
    if (f->TestPoint(V(point))) return true;
  return false;
}

namespace {

// The point of segment a-b nearest to p.
Vector2 NearestOnSegment(Vector2 p, Vector2 a, Vector2 b) {
  Vector2 ab = b - a;
  float len2 = ab.SqrMagnitude();
  // The clamp keeps the result on the segment: for p (3,1) and the segment (0,0) to (2,0), t is 6
  // / 4 = 1.5, cut to 1, which gives (2,0). A segment without length gives a.
  float t = len2 > 0 ? Mathf::Clamp01(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2) : 0;
  return a + ab * t;
}

// Even-odd rule: whether p lies inside the closed outline.
bool InsideOutline(Vector2 p, const std::vector<Vector2>& pts) {
  bool inside = false;
  for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
    const Vector2& a = pts[i];
    const Vector2& b = pts[j];
    // Counts the edges crossed by a ray going right from p. Comparing with > on one side only
    // counts a shared corner once and leaves out level edges, which would divide by zero. In a
    // square from (0,0) to (2,2), the point (1,1) crosses only the right edge and is inside.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

}  // namespace

// Works from Outlines and the transform instead of the fixtures, so it needs no Sync. Being inside
// one outline ends the search at once; otherwise the nearest candidate from all outlines wins, and
// a shape without outlines returns `position`.
Vector2 Collider2D::ClosestPoint(Vector2 position) const {
  const Transform* t = transform();
  if (!t) return position;
  Vector3 s = t->lossyScale();
  bool found = false;
  Vector2 best = position;
  float bestDistance = 0;
  auto consider = [&](Vector2 candidate) {
    float d = (candidate - position).SqrMagnitude();
    if (!found || d < bestDistance) {
      found = true;
      best = candidate;
      bestDistance = d;
    }
  };
  for (const Outline& o : Outlines()) {
    if (o.points.empty()) {
      Vector3 c3 = t->TransformPoint({o.center.x, o.center.y, 0});
      Vector2 c{c3.x, c3.y};
      float r = o.radius * std::max(std::fabs(s.x), std::fabs(s.y));
      Vector2 d = position - c;
      float m = d.Magnitude();
      if (m <= r) return position;
      // From centre (0,0) with radius 1, the point (3,4) is 5 away and scales to (0.6, 0.8).
      consider(c + d * (r / m));
      continue;
    }
    std::vector<Vector2> pts;
    for (const Vector2& p : o.points) {
      Vector3 w = t->TransformPoint({p.x, p.y, 0});
      pts.push_back({w.x, w.y});
    }
    if (pts.size() >= 3 && InsideOutline(position, pts)) return position;
    for (size_t i = 0; i < pts.size(); ++i) consider(NearestOnSegment(position, pts[i], pts[(i + 1) % pts.size()]));
  }
  return best;
}

// Only sets a flag, so several changes between two Syncs cost one rebuild.
void Collider2D::MarkChanged() { dirty_ = true; }
void Collider2D::SetIsTrigger(bool t) {
  is_trigger_ = t;
  MarkChanged();
}
void Collider2D::SetOffset(Vector2 o) {
  offset_ = o;
  MarkChanged();
}

void Collider2D::SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material) {
  material_ = std::move(material);
  // Needed besides the version check, because two different materials can have the same version
  // number.
  MarkChanged();
}
float Collider2D::EffectiveFriction() const { return material_ ? material_->friction() : 0.4f; }
float Collider2D::EffectiveBounciness() const { return material_ ? material_->bounciness() : 0; }

PhysicsMaterial2D::PhysicsMaterial2D(float friction, float bounciness)
    : friction_(std::max(friction, 0.0f)), bounciness_(Mathf::Clamp01(bounciness)) {}
void PhysicsMaterial2D::SetFriction(float f) {
  friction_ = std::max(f, 0.0f);
  // Colliders sharing this material compare versions in Sync, so the new value reaches them
  // without the material knowing who uses it.
  ++version_;
}
void PhysicsMaterial2D::SetBounciness(float b) {
  bounciness_ = Mathf::Clamp01(b);
  ++version_;
}

void Collider2D::Load(const Values& v) {
  // Written without MarkChanged: registering marks the collider dirty, so values loaded before
  // that are part of its first build.
  v.Get("isTrigger", is_trigger_);
  v.Get("offset", offset_);
}

std::vector<Collider2D::Outline> BoxCollider2D::Outlines() const {
  Vector2 h = size_ * 0.5f, o = offset();
  // Corners run counter-clockwise from the lower left: size (2,1) with offset (1,0) spans (0,-0.5)
  // to (2,0.5). A negative size reverses a side, and Build corrects the order.
  return {Outline{{{o.x - h.x, o.y - h.y}, {o.x + h.x, o.y - h.y}, {o.x + h.x, o.y + h.y}, {o.x - h.x, o.y + h.y}}, {}, 0}};
}
void BoxCollider2D::SetSize(Vector2 s) {
  size_ = s;
  MarkChanged();
}
void BoxCollider2D::Load(const Values& v) {
  Collider2D::Load(v);
  v.Get("size", size_);
}

std::vector<Collider2D::Outline> CircleCollider2D::Outlines() const { return {Outline{{}, offset(), radius_}}; }
void CircleCollider2D::SetRadius(float r) {
  radius_ = r;
  MarkChanged();
}
void CircleCollider2D::Load(const Values& v) {
  Collider2D::Load(v);
  v.Get("radius", radius_);
}

std::vector<Collider2D::Outline> PolygonCollider2D::Outlines() const {
  Outline o;
  // Points are passed on in the order given; Build handles clockwise and non-convex outlines.
  for (auto& p : points_) o.points.push_back(p + offset());
  return {o};
}
void PolygonCollider2D::SetPoints(std::vector<Vector2> p) {
  points_ = std::move(p);
  MarkChanged();
}
void PolygonCollider2D::Load(const Values& v) {
  Collider2D::Load(v);
  v.Get("points", points_);
}

// --- SpringJoint2D ---

void SpringJoint2D::OnEnable() { Physics2DWorld::Get().Add(this); }
void SpringJoint2D::OnDisable() { Physics2DWorld::Get().Remove(this); }
SpringJoint2D::~SpringJoint2D() {
  if (!registered_) return;
  auto& w = Physics2DWorld::Get();
  // Box2D may have dropped the joint with a body already (the listener cleared it then).
  w.DestroyJoint(this);
  std::erase(w.joints, this);
}

void SpringJoint2D::Load(const Values& v) {
  v.Get("connectedBody", connectedBody);
  v.Get("anchor", anchor);
  v.Get("connectedAnchor", connectedAnchor);
  v.Get("autoConfigureDistance", autoConfigureDistance);
  // While `autoConfigureDistance` is on and `distance_configured_` is still false, SyncJoint
  // replaces this value with the measured distance.
  v.Get("distance", distance);
  v.Get("frequency", frequency);
  v.Get("dampingRatio", dampingRatio);
  v.Get("enableCollision", enableCollision);
}

}  // namespace engine
