#pragma once

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/math.h"
#include "engine/ref.h"
#include "engine/routine.h"


namespace engine {

class GameObject;
class Component;
class Values;
struct LoadedFile;
struct IdScope;

/// Position, rotation and scale of an object, relative to its parent; world values are derived from the
/// parent chain on every read.
class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}

  GameObject* gameObject() const { return owner_; }

  Vector3 localPosition() const { return local_position_; }
  void SetLocalPosition(Vector3 p) { local_position_ = p; }
  Quaternion localRotation() const { return local_rotation_; }
  void SetLocalRotation(Quaternion q) { local_rotation_ = q; }
  Vector3 localEulerAngles() const { return local_rotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) { local_rotation_ = Quaternion::Euler(e); }
  Vector3 localScale() const { return local_scale_; }
  void SetLocalScale(Vector3 s) { local_scale_ = s; }

  Vector3 position() const;
  void SetPosition(Vector3 world);
  Quaternion rotation() const;
  void SetRotation(Quaternion world);
  Vector3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  /// World scale, ignoring rotation (exact for unrotated or uniformly scaled chains).
  Vector3 lossyScale() const;
  /// The world directions of the local axes: y (up), x (right) and z (forward).
  Vector3 up() const { return rotation() * Vector3(0, 1, 0); }
  Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
  Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
  /// Turns the transform so that its up direction points along `direction`: the world rotation becomes
  /// the shortest turn from world up onto it (nothing for a zero direction).
  void SetUp(Vector3 direction) {
    if (direction.SqrMagnitude() > 0) SetRotation(Quaternion::FromToRotation({0, 1, 0}, direction));
  }

  void Translate(Vector3 d) { SetPosition(position() + d); }
  void Rotate(Vector3 eulerDegrees) { local_rotation_ = local_rotation_ * Quaternion::Euler(eulerDegrees); }
  /// Turns the transform by `degrees` about the world-space line through `point` along `axis`: its world
  /// position swings round that line and its world rotation turns with it (a zero axis changes nothing).
  void RotateAround(Vector3 point, Vector3 axis, float degrees);

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;

  Transform* parent() const { return parent_; }
  /// Moves this transform under `parent` (nullptr for the scene root). With `worldPositionStays`, the world
  /// position, rotation and scale are kept; otherwise the local values are.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root();

  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  /// A child by name, or a path of names separated by '/'.
  Transform* Find(const std::string& path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform* other) const;
  const std::vector<Transform*>& children() const { return children_; }

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 local_position_;
  Quaternion local_rotation_;
  Vector3 local_scale_ = Vector3::one();
};

/// A scene object: a named node with a transform, an active flag and components.
class GameObject : public Object {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  /// Creates an object in the active scene (its components' hooks run as they are added).
  static GameObject* Create(const std::string& name = "GameObject");

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  /// A new tag counts as a change of the hierarchy (lookups by tag that cache their answer see it).
  void SetTag(std::string t);
  bool CompareTag(const std::string& t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void SetLayer(int l) { layer_ = l; }

  bool activeSelf() const { return active_self_; }
  bool activeInHierarchy() const;
  /// Activating runs the creation hook of components not yet created and the enable hook of enabled ones;
  /// deactivating runs the disable hooks and stops the routines of this object's and its children's
  /// components.
  void SetActive(bool active);

  Transform* transform() { return &transform_; }
  const Transform* transform() const { return &transform_; }

  /// Handle of the scene this object belongs to.
  int scene() const { return scene_; }

  template <class T, class... A>
  T* AddComponent(A&&... args) {
    auto c = std::make_shared<T>(std::forward<A>(args)...);
    T* raw = c.get();
    std::shared_ptr<T> keep = c;
    Attach(std::move(c));
    // Null when the component's creation hook destroyed it (or its object) at once.
    return raw->IsDestroyed() ? nullptr : raw;
  }
  /// Adds a component created by the registry from its type name; nullptr for an unknown name.
  Component* AddComponentByName(const std::string& typeName);

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = Cast<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = Cast<T>(c.get())) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto* child : transform_.children())
      if (auto* t = child->gameObject()->template GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (auto* c = t->gameObject()->template GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

  /// The first active object with this name, or nullptr.
  static GameObject* Find(const std::string& name);
  static GameObject* FindWithTag(const std::string& tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

  /// The content an object was made from, kept so that it can be instantiated again.
  const std::shared_ptr<const LoadedFile>& source() const { return source_file_; }

 private:
  friend class Engine;
  friend struct EngineAccess;
  friend class Content;
  friend struct ContentBuilder;
  friend class Transform;
  template <class T>
  static T* Cast(Component* c);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_)
      if (auto* t = Cast<T>(c.get())) out.push_back(t);
    for (auto* child : transform_.children()) child->gameObject()->template CollectInChildren<T>(out, includeInactive);
  }
  void Attach(std::shared_ptr<Component> c);

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool active_self_ = true;
  int scene_ = 0;
  Transform transform_;
  std::vector<std::shared_ptr<Component>> components_;
  std::shared_ptr<const LoadedFile> source_file_;
  const void* source_node_ = nullptr;
  std::shared_ptr<IdScope> source_scope_;
  bool building_ = false;
};

/// Behaviour attached to a scene object. The engine calls the hooks below; all default to doing nothing.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject* gameObject() const { return object_; }
  Transform* transform() const { return object_ ? object_->transform() : nullptr; }
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const {
    return object_ ? object_->GetComponent<T>() : nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    return object_ ? object_->GetComponentInChildren<T>(includeInactive) : nullptr;
  }
  template <class T>
  T* GetComponentInParent() const {
    return object_ ? object_->GetComponentInParent<T>() : nullptr;
  }

  /// Starts a routine owned by this component; it runs at once up to its first wait. Fails (empty handle,
  /// one log line) when the object is inactive.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(const RoutineHandle& handle);
  void StopAllCoroutines();

  /// Calls `fn` after `delay` game seconds (and then every `rate` seconds for the repeating form), until
  /// cancelled or this component is destroyed.
  void Invoke(const std::string& name, std::function<void()> fn, double delay);
  void InvokeRepeating(const std::string& name, std::function<void()> fn, double delay, double rate);
  void CancelInvoke(const std::string& name);
  void CancelInvoke();
  bool IsInvoking(const std::string& name) const;

  /// Reads the values that content data sets on this component. Called after the object and its file's
  /// other objects exist and before the creation hook.
  virtual void Load(const Values& values);

  /// Components with a lower order run each frame hook before components with a higher one; ties run in
  /// creation order.
  virtual int ExecutionOrder() const { return 0; }

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() { wants_fixed_ = false; }
  virtual void Update() { wants_update_ = false; }
  virtual void LateUpdate() { wants_late_ = false; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool /*focus*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class Engine;
  friend class GameObject;
  friend struct EngineAccess;
  friend struct ContentBuilder;
  GameObject* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enable_called_ = false;  // OnEnable ran and OnDisable has not yet
  bool wants_fixed_ = true;
  bool wants_update_ = true;
  bool wants_late_ = true;
  int order_ = 0;
  unsigned long seq_ = 0;
  int routine_count_ = 0;
  // Where the component stands in each frame-hook list (engine.h: `HookList`), by hook.
  enum Hook { FIXED, FRAME, LATE };
  enum class Listed : unsigned char { No, InEntries, Joining };
  Listed listed_[3] = {Listed::No, Listed::No, Listed::No};
  unsigned joining_slot_[3] = {0, 0, 0};
};

template <class T>
T* GameObject::Cast(Component* c) {
  if (!c || c->IsDestroyPending()) return nullptr;
  return dynamic_cast<T*>(c);
}

/// Destroys an object (with its children and components) or a component at the end of the frame.
void Destroy(GameObject* object);
void Destroy(Component* component);
/// Destroys an object after `delay` game seconds.
void Destroy(GameObject* object, double delay);
/// Destroys at once; the hooks run before this returns.
void DestroyImmediate(GameObject* object);
void DestroyImmediate(Component* component);
/// Keeps a root object (and its children) across scene loads.
void DontDestroyOnLoad(GameObject* object);

/// Every live component of type T in the loaded scenes, in creation order.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);
template <class T>
T* FindObjectOfType(bool includeInactive = false);

// Implementation detail of the two finders above.
std::vector<Component*> AllComponents(bool includeInactive);

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  for (auto* c : AllComponents(includeInactive))
    if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
  return out;
}
template <class T>
T* FindObjectOfType(bool includeInactive) {
  for (auto* c : AllComponents(includeInactive))
    if (auto* t = dynamic_cast<T*>(c)) return t;
  return nullptr;
}

}  // namespace engine
