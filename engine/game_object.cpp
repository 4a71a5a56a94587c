/*
 * Implements the scene tree and the component calls that depend on it. Transforms form the tree
 * through raw parent and child pointers, and world values and activity are worked out by walking
 * up the parents on each read. Operations that can change activity compare it before and after,
 * then hand the object to `Engine` to run the hooks. Routines, delayed calls and the object list
 * live in the shared `Engine::State()`, where stopping or cancelling marks an entry instead of
 * removing it.
 */
#include "engine/game_object.h"

#include <algorithm>

#include "engine/content.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/time.h"

namespace engine {

// --- Transform ---

Vector3 Transform::lossyScale() const {
  Vector3 s = local_scale_;
  // Scales multiply per axis, so an x scale of 2 under a parent with 3 gives 6.
  for (Transform* p = parent_; p; p = p->parent_) s = Vector3::Scale(s, p->local_scale_);
  return s;
}

Quaternion Transform::rotation() const {
  Quaternion q = local_rotation_;
  // Each ancestor goes on the left, giving root * ... * parent * local. Quaternion products do not
  // commute, so the other order would turn about the wrong axes.
  for (Transform* p = parent_; p; p = p->parent_) q = p->local_rotation_ * q;
  return q;
}

void Transform::SetRotation(Quaternion world) {
  // World is parent * local, so the parent's inverse on the left gives back the local rotation.
  local_rotation_ = parent_ ? parent_->rotation().Inverse() * world : world;
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
  if (axis.SqrMagnitude() == 0) return;
  Quaternion turn = Quaternion::AngleAxis(degrees, axis);
  // The offset from the point is turned, then added back: half a turn about y through (1, 0, 0)
  // takes (3, 0, 0) to (-1, 0, 0).
  SetPosition(point + turn * (position() - point));
  SetRotation(turn * rotation());
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector3 p = local;
  // Each level scales, rotates and then moves the point into its parent's space. With position
  // (10, 0, 0), scale 2 and no rotation, (1, 0, 0) becomes (12, 0, 0).
  for (const Transform* t = this; t; t = t->parent_)
    p = t->local_position_ + t->local_rotation_ * Vector3::Scale(t->local_scale_, p);
  return p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  // Ancestors are undone first, from the root down, and each level reverses the steps of
  // `TransformPoint`: x = 12 with position 10 and scale 2 gives (12 - 10) / 2 = 1.
  Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  p = local_rotation_.Inverse() * (p - local_position_);
  // A zero scale flattens its axis and has no inverse; 0 keeps infinities and NaN out of the
  // result.
  auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
  return {div(p.x, local_scale_.x), div(p.y, local_scale_.y), div(p.z, local_scale_.z)};
}

Vector3 Transform::position() const {
  // The local position is already in the parent's space, so this transform's own rotation and
  // scale play no part.
  return parent_ ? parent_->TransformPoint(local_position_) : local_position_;
}

void Transform::SetPosition(Vector3 world) {
  local_position_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->IsChildOf(this)) return;  // would make a cycle
  // These values and the active state derive from the parent chain, so they must be read before
  // the links change.
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  Vector3 worldScale = lossyScale();
  bool wasActive = owner_->activeInHierarchy();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = parent;
  Engine::HierarchyChanged();
  if (parent_) {
    // The transform joins as the last sibling and its object takes the parent's scene. When
    // detached to the root, the object keeps the scene it had.
    parent_->children_.push_back(this);
    owner_->scene_ = parent_->owner_->scene_;
  }
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    // The kept scale is divided by the new parent's: world 6 under a parent of 3 gives local 2. An
    // axis the parent scales to zero gets 0, and its world scale cannot be kept.
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
    auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    local_scale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
  }
  // Hooks come last, when links and local values are final, because they may read or change the
  // hierarchy themselves.
  bool nowActive = owner_->activeInHierarchy();
  if (wasActive && !nowActive) Engine::Deactivate(owner_);
  if (!wasActive && nowActive) Engine::Activate(owner_);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(const std::string& path) const {
  auto slash = path.find('/');
  std::string head = path.substr(0, slash);
  // The search goes on after a matching name whose subtree lacks the rest of the path. With two
  // children "A" of which only the second has "B", "A/B" still finds it. Inactive children count;
  // those waiting for destruction do not.
  for (auto* c : children_) {
    if (c->owner_->IsDestroyPending() || c->owner_->name() != head) continue;
    if (slash == std::string::npos) return c;
    if (auto* found = c->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  // The transform is taken out first, so the index refers to the remaining siblings: in [A, B, C],
  // moving A to 1 gives [B, A, C]. Clamping to the reduced size allows the end position.
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  index = std::clamp(index, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  // The count still includes this transform and is one too high after its removal; the clamp in
  // `SetSiblingIndex` turns it into the last place.
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// A transform counts as a child of itself, and null is never an ancestor. `SetParent` uses this to
// refuse a parent from its own subtree.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

// --- GameObject ---

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(this) {}

GameObject::~GameObject() {
  // Children are owned by the engine's object list; only unlink them here.
  for (auto* c : transform_.children_) c->parent_ = nullptr;
  // The transform is a member of this object, so a pointer left in the parent's list would dangle.
  if (transform_.parent_) {
    auto& sib = transform_.parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), &transform_), sib.end());
  }
}

GameObject* GameObject::Create(const std::string& name) {
  auto go = std::make_shared<GameObject>(name);
  GameObject* raw = go.get();
  raw->scene_ = SceneManager::GetActiveScene().handle();
  // Ownership passes to the engine here, which is why a raw pointer can be returned. The scene is
  // set beforehand, so the object is registered with it.
  Engine::Register(std::move(go));
  return raw;
}

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->gameObject()->active_self_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (active == active_self_ || IsDestroyed()) return;
  // Under an inactive parent both readings are false: only the object's own flag changes and no
  // hooks run until the parent is activated.
  bool was = activeInHierarchy();
  active_self_ = active;
  bool now = activeInHierarchy();
  if (!was && now) Engine::Activate(this);
  if (was && !now) Engine::Deactivate(this);
}

void GameObject::Attach(std::shared_ptr<Component> c) {
  // A creation hook may destroy this object (at once outside a frame): keep it alive until we are done.
  auto keep = weak_from_this().lock();
  Component* raw = c.get();
  raw->object_ = this;
  // The creation hook may destroy this object at once (a later copy of a kept singleton does); keep it
  // alive until the hooks are done and look at it again afterwards.
  std::shared_ptr<Object> keepObject = weak_from_this().lock();
  std::shared_ptr<Component> keepComponent = c;
  // Stored before the hooks run, so `Awake` can already find this component through
  // `GetComponent`.
  components_.push_back(std::move(c));
  Engine::RegisterComponent(raw);
  // Objects still being built by the content loader are activated when the whole file exists.
  if (!Content::IsBuilding(this) && activeInHierarchy()) {
    Engine::RunAwake(raw);
    // `Awake` may have destroyed the component or its object, or deactivated the object, so all
    // three are checked again before enabling.
    if (!IsDestroyed() && !raw->IsDestroyed() && activeInHierarchy()) Engine::RunEnable(raw);
  }
}

Component* GameObject::AddComponentByName(const std::string& typeName) {
  auto c = ComponentRegistry::Create(typeName);
  if (!c) return nullptr;
  Component* raw = c.get();
  // The extra reference keeps `raw` readable after `Attach`, even when the creation hook destroyed
  // the component; the caller then gets nullptr.
  std::shared_ptr<Component> keep = c;
  Attach(std::move(c));
  return raw->IsDestroyed() ? nullptr : raw;
}

GameObject* GameObject::Find(const std::string& name) {
  for (auto& o : Engine::State().objects)
    if (!o->IsDestroyPending() && o->name_ == name && o->activeInHierarchy()) return o.get();
  return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
  for (auto& o : Engine::State().objects)
    if (!o->IsDestroyPending() && o->tag_ == tag && o->activeInHierarchy()) return o.get();
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
  std::vector<GameObject*> out;
  for (auto& o : Engine::State().objects)
    if (!o->IsDestroyPending() && o->tag_ == tag && o->activeInHierarchy()) out.push_back(o.get());
  return out;
}

// --- Component ---

Component::~Component() {
  // A component that goes without the engine destroying it (its object was never registered) still ends
  // its routines: their frames must not run on without it.
  if (routine_count_ > 0) Engine::StopRoutinesOf(this);
}

const std::string& Component::name() const {
  // Static, so that the returned reference stays valid for a component without an object.
  static const std::string empty;
  return object_ ? object_->name() : empty;
}

void Component::Load(const Values&) {}

bool Component::isActiveAndEnabled() const {
  return enabled_ && object_ && !IsDestroyPending() && object_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  // Before `Awake` has run, or on an inactive object, only the flag is recorded and neither hook
  // is called here.
  if (!IsDestroyPending() && object_ && object_->activeInHierarchy() && awoken_) {
    if (enabled) {
      Engine::RunEnable(this);
    } else {
      Engine::RunDisable(this);
    }
  }
  Engine::Refresh(this);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  if (!routine.Valid()) return {};
  if (!object_ || !object_->activeInHierarchy() || IsDestroyPending()) {
    Log::Error("Coroutine couldn't be started because the game object '" + name() + "' is inactive!");
    return {};  // the routine's frame is destroyed with `routine`
  }
  auto state = std::make_shared<RoutineState>();
  state->handle = routine.Release();
  state->handle.promise().state = state.get();
  state->owner = this;
  state->ownerLife = std::static_pointer_cast<Component>(shared_from_this());
  state->startFrame = Time::frameCount();
  // The routine is listed and counted before its first step, so code in that step already sees it
  // as one of this component's routines.
  Engine::State().routines.push_back(state);
  Engine::State().routineHandles.push_back(state->handle);
  routine_count_++;
  // Run up to the first wait.
  state->running = true;
  // Runs inside this call: everything up to the first wait has happened before the caller receives
  // the handle.
  state->handle.resume();
  state->running = false;
  state->handle.promise().Settle(Time::frameCount(), Time::time(), Time::realtimeSinceStartup());
  if (state->handle.done()) {
    state->handle.promise().ended = true;
    // A stop during the first step has already lowered the count, as `StopCoroutine` does;
    // lowering it again would take it from 1 to -1.
    if (!state->finished && !state->stopped) {
      routine_count_--;
      Engine::State().routinesEnded++;
    }
    state->finished = true;
  }
  return RoutineHandle(state);
}

void Component::StopCoroutine(const RoutineHandle& handle) {
  auto s = handle.State();
  // Handles of other components and routines already ended are ignored, so stopping twice does not
  // lower the count twice.
  if (!s || s->owner != this || s->finished || s->stopped) return;
  // The frame is marked and not destroyed here, so a routine may stop itself while it is running.
  s->stopped = true;
  if (s->handle) s->handle.promise().ended = true;
  Engine::State().routinesEnded++;
  routine_count_--;
}

void Component::StopAllCoroutines() { Engine::StopRoutinesOf(this); }

void Component::Invoke(const std::string& name, std::function<void()> fn, double delay) {
  InvokeEntry e;
  e.owner = this;
  // A weak reference, so a waiting call does not keep its component alive.
  e.ownerLife = weak_from_this();
  e.name = name;
  e.fn = std::move(fn);
  // An absolute game time: a delay of 0.5 requested at 12.0 is due at 12.5.
  e.due = Time::time() + delay;
  Engine::State().invokes.push_back(std::move(e));
}

void Component::InvokeRepeating(const std::string& name, std::function<void()> fn, double delay, double rate) {
  Invoke(name, std::move(fn), delay);
  // Relies on `Invoke` having just appended its entry at the back; nothing may be added to the
  // list in between.
  Engine::State().invokes.back().rate = rate;
}

void Component::CancelInvoke(const std::string& name) {
  // Every entry with this name is flagged. Nothing is erased, so the list does not shift when a
  // delayed call cancels others.
  for (auto& e : Engine::State().invokes)
    if (e.owner == this && e.name == name) e.cancelled = true;
}

void Component::CancelInvoke() {
  for (auto& e : Engine::State().invokes)
    if (e.owner == this) e.cancelled = true;
}

bool Component::IsInvoking(const std::string& name) const {
  // Cancelled entries can still be in the list, so the flag must be tested as well.
  for (auto& e : Engine::State().invokes)
    if (e.owner == this && e.name == name && !e.cancelled) return true;
  return false;
}

// --- Destruction ---

void Destroy(GameObject* object) { Engine::QueueDestroy(object); }
void Destroy(Component* component) { Engine::QueueDestroy(component); }

void Destroy(GameObject* object, double delay) {
  if (!object) return;
  if (delay <= 0) return Destroy(object);
  // A hidden helper object carries the delayed call, so the delay survives the target's own components.
  Ref<GameObject> target(object);
  auto* carrier = GameObject::Create("DelayedDestroy");
  auto* c = carrier->AddComponent<Component>();
  // The target may be gone when the call comes due, so it is tested first. The carrier is
  // destroyed either way, or one would remain for each delayed call.
  c->Invoke("Destroy", [target, carrier] {
    if (target) Destroy(target.get());
    Destroy(carrier);
  }, delay);
}

void DestroyImmediate(GameObject* object) {
  if (object) Engine::DestroyNow(object);
}
void DestroyImmediate(Component* component) {
  if (component) Engine::DestroyNow(component);
}

void DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  // The whole tree moves with its root, so passing a child also keeps its ancestors and siblings.
  GameObject* root = object->transform()->root()->gameObject();
  SceneManager::MoveToDontDestroyOnLoad(root);
}

void GameObject::SetTag(std::string t) {
  // Setting the same tag again returns early and does not report a change of the hierarchy.
  if (t == tag_) return;
  tag_ = std::move(t);
  Engine::HierarchyChanged();
}

}  // namespace engine
