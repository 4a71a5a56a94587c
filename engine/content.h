#pragma once

#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/math.h"

namespace engine {

/// One parsed content file (a scene or a template) and the objects made from it by one load, by id.
struct LoadedFile {
  std::string name;
  nlohmann::json data;
};

/// A template (prefab): a content file under `templates/` holding one root object. Empty when unset.
class Prefab {
 public:
  Prefab() = default;
  Prefab(std::string name, std::shared_ptr<const LoadedFile> file, const nlohmann::json* node)
      : name_(std::move(name)), file_(std::move(file)), node_(node) {}
  /// Loads `templates/<name>.json` of the packaged content (cached); empty with one log line if missing.
  static Prefab Load(const std::string& name);
  /// A template from content text (tests).
  static Prefab FromText(const std::string& name, const std::string& json);

  explicit operator bool() const { return node_ != nullptr; }
  const std::string& name() const { return name_; }
  const nlohmann::json* node() const { return node_; }
  const std::shared_ptr<const LoadedFile>& file() const { return file_; }

 private:
  std::string name_;
  std::shared_ptr<const LoadedFile> file_;
  const nlohmann::json* node_ = nullptr;
};

class LoadContext;

/// The values that content data sets on one component. `Get` leaves the field unchanged (keeping the
/// component's default) when the key is missing, and also when the value has the wrong shape, with one
/// warning naming the component and key.
class Values {
 public:
  Values(const nlohmann::json& node, LoadContext& ctx, const char* component) : node_(node), ctx_(ctx), type_(component) {}

  bool Has(const char* key) const { return node_.contains(key); }
  const nlohmann::json& Raw() const { return node_; }
  /// The values of a nested object of this node (an entry of a list of records), read in the same file.
  Values Child(const nlohmann::json& node) const { return Values(node, ctx_, type_); }

  template <class T>
  bool Get(const char* key, T& out) const {
    auto it = node_.find(key);
    if (it == node_.end() || it->is_null()) return false;
    if (!Read(*it, out)) {
      Log::Warning(std::string("Content: ") + type_ + "." + key + " has an unexpected value: " + it->dump());
      return false;
    }
    return true;
  }

  /// Enumerations stored by member name (or by number).
  template <class E>
  bool GetEnum(const char* key, E& out, const std::vector<std::pair<const char*, E>>& names) const {
    auto it = node_.find(key);
    if (it == node_.end()) return false;
    if (it->is_number_integer()) {
      out = static_cast<E>(it->get<int>());
      return true;
    }
    if (it->is_string())
      for (auto& [n, v] : names)
        if (*it == n) {
          out = v;
          return true;
        }
    Log::Warning(std::string("Content: ") + type_ + "." + key + " has an unexpected value: " + it->dump());
    return false;
  }

  bool Read(const nlohmann::json& j, bool& out) const;
  bool Read(const nlohmann::json& j, int& out) const;
  bool Read(const nlohmann::json& j, long& out) const;
  bool Read(const nlohmann::json& j, float& out) const;
  bool Read(const nlohmann::json& j, double& out) const;
  bool Read(const nlohmann::json& j, std::string& out) const;
  bool Read(const nlohmann::json& j, Vector2& out) const;
  bool Read(const nlohmann::json& j, Vector3& out) const;
  bool Read(const nlohmann::json& j, Color& out) const;
  bool Read(const nlohmann::json& j, Rect& out) const;
  bool Read(const nlohmann::json& j, Prefab& out) const;
  bool Read(const nlohmann::json& j, Ref<GameObject>& out) const;
  bool Read(const nlohmann::json& j, GameObject*& out) const;
  bool Read(const nlohmann::json& j, Transform*& out) const;
  template <class T>
  bool Read(const nlohmann::json& j, Ref<T>& out) const {
    GameObject* go = nullptr;
    if (!Read(j, go)) return false;
    out = go ? go->GetComponent<T>() : nullptr;
    return go == nullptr || out.get() != nullptr;
  }
  template <class T>
  bool Read(const nlohmann::json& j, std::vector<T>& out) const {
    if (!j.is_array()) return false;
    std::vector<T> v;
    for (auto& e : j) {
      T item{};
      if (!Read(e, item)) return false;
      v.push_back(std::move(item));
    }
    out = std::move(v);
    return true;
  }
  /// Other layers teach `Values` their own value types by declaring, beside the type (found by
  /// argument-dependent lookup), `bool ReadContentValue(const nlohmann::json&, T&)`.
  template <class T>
    requires requires(const nlohmann::json& j, T& t) {
      { ReadContentValue(j, t) } -> std::convertible_to<bool>;
    }
  bool Read(const nlohmann::json& j, T& out) const {
    return ReadContentValue(j, out);
  }
  template <class K, class T>
  bool Read(const nlohmann::json& j, std::map<K, T>& out) const {
    if (!j.is_object()) return false;
    std::map<K, T> m;
    for (auto it = j.begin(); it != j.end(); ++it) {
      T item{};
      if (!Read(it.value(), item)) return false;
      m[it.key()] = std::move(item);
    }
    out = std::move(m);
    return true;
  }

 private:
  const nlohmann::json& node_;
  LoadContext& ctx_;
  const char* type_;
};

/// Maps component type names used in content to factories.
class ComponentRegistry {
 public:
  using Factory = std::function<std::shared_ptr<Component>()>;
  template <class T>
  static void Register(const std::string& name) {
    Add(name, [] { return std::make_shared<T>(); });
  }
  static void Add(const std::string& name, Factory factory);
  static std::shared_ptr<Component> Create(const std::string& name);
  static bool Has(const std::string& name);
};

/// Reads content files and makes objects from them.
///
/// File shape: {"objects": [OBJECT, ...]} where OBJECT is
///   {"id": "...", "name": "...", "tag": "...", "layer": 0, "active": true,
///    "position": [x, y, z], "rotation": [ex, ey, ez], "scale": [x, y, z],   (local values)
///    "components": [{"type": "TypeName", "enabled": true, <field>: <value>, ...}],
///    "children": [OBJECT, ...]}
/// or a template instance {"template": "Name", "id": ..., "name": ..., "position": ..., "active": ...}.
/// A value {"ref": "id"} names an object of the same file (or its component of the field's type);
/// {"template": "Name"} names a template.
class Content {
 public:
  /// Folder of the packaged content (default: the source tree's content/).
  static std::string Root();
  static void SetRoot(const std::string& folder);

  /// The 7-character suffix a copy's root carries after the template's name (`InstantiateCopy`).
  static constexpr const char* COPY_SUFFIX = "(Clone)";

  /// Instantiates a template under `parent` (nullptr: scene root) at a world position. The objects' creation
  /// and enable hooks have run when this returns; their start hooks run on the next frame.
  static GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
  static GameObject* Instantiate(const Prefab& prefab, Vector3 position, Transform* parent = nullptr);
  /// Makes a new copy of an object from the content it was made from.
  static GameObject* Instantiate(GameObject* original, Transform* parent = nullptr);
  /// As `Instantiate`, with the root named as a copy: "Level01" makes "Level01(Clone)". For callers that
  /// show or strip the suffix (a loaded level's shown name drops its last 7 characters); the other
  /// instances keep the template's name, which code and content find them by.
  static GameObject* InstantiateCopy(const Prefab& prefab, Transform* parent = nullptr);
  /// The names of the templates packaged in `folder` below the templates folder, sorted, as `Prefab::Load`
  /// takes them ("Generated/Level01"). Empty (one log line) for a folder outside the templates or missing.
  static std::vector<std::string> ListTemplates(const std::string& folder);

  // Engine internals.
  static void LoadSceneFile(const std::string& sceneName, int sceneHandle);
  static void LoadSceneText(const std::string& text, int sceneHandle, const std::string& name);
  static bool IsBuilding(const GameObject* object);
  static void SetScene(GameObject* object, int sceneHandle);
};

}  // namespace engine
