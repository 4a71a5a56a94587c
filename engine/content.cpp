/*
 * Turns JSON content into game objects in two passes. The first builds the object tree, attaches
 * components whose values are still unread and records ids; the second loads those values, so a
 * reference can name an object built later, and then activates the roots. Scenes, templates and
 * copies all go through the same builder. Parsed files are held by shared pointers because objects
 * and pending components keep raw pointers to JSON nodes inside them.
 */
#include "engine/content.h"

#include <cstdlib>
#include <map>

#include "engine/engine.h"
#include "engine/files.h"
#include "engine/layers.h"
#include "engine/process_state.h"
#include "engine/scene.h"

namespace engine {

using nlohmann::json;

/// Ids of one load: the objects named by "id" in one file instance, with the scope that contains it
/// (a template placed in a scene sees the scene's ids after its own).
struct IdScope {
  // A repeated id in one scope names the object recorded last.
  std::map<std::string, Ref<GameObject>> ids;
  std::shared_ptr<IdScope> outer;
  // Searches from the innermost scope outwards and stops at the first that holds the id, so a
  // template's own id hides an equal one in the scene around it.
  GameObject* Resolve(const std::string& id) const {
    for (const IdScope* s = this; s; s = s->outer.get()) {
      auto it = s->ids.find(id);
      if (it != s->ids.end()) return it->second.get();
    }
    return nullptr;
  }
};

class LoadContext {
 public:
  // A component whose values wait for `Finish`. `node` points into a parsed file, which must
  // outlive the entry; `scope` belongs to the file the values were written in, which for an
  // override is not the template's own.
  struct Pending {
    Component* component;
    const json* node;
    std::shared_ptr<IdScope> scope;
    std::string type;
  };
  std::vector<Pending> pending;
  std::vector<GameObject*> built;
  std::shared_ptr<IdScope> scope;
  int sceneHandle = 0;
};

namespace {

struct ContentState {
  std::string root;
  std::map<std::string, std::shared_ptr<LoadedFile>> templates;
};
ContentState& State() {
  static ContentState s;
  return s;
}
// Emptying the cache does not free a file that an object still holds as its source; the next
// `Prefab::Load` reads from disk again.
ProcessState::Registrar reset("engine::Content", [] {
  State().templates.clear();
  State().root.clear();  // back to the environment's folder or the built-in one
}, 0);

// Created on first use, so a component type can be registered during static initialisation of
// another source file.
std::map<std::string, ComponentRegistry::Factory>& Factories() {
  static std::map<std::string, ComponentRegistry::Factory> f;
  return f;
}

std::shared_ptr<LoadedFile> Parse(const std::string& name, const std::string& text) {
  auto file = std::make_shared<LoadedFile>();
  file->name = name;
  // The last argument turns parse exceptions off; bad text comes back as a discarded value, which
  // the check below catches together with a top level that is not an object.
  file->data = json::parse(text, nullptr, false);
  if (file->data.is_discarded() || !file->data.is_object()) {
    Log::Error("Content: " + name + " is not a valid content file");
    return nullptr;
  }
  return file;
}

// Takes between `minimum` and `n` numbers. Elements not given keep what the caller put in `out`,
// so callers preset defaults; a non-number part way returns false with the earlier elements
// already written.
bool ReadFloats(const json& j, float* out, size_t n, size_t minimum) {
  if (!j.is_array() || j.size() < minimum || j.size() > n) return false;
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return false;
    out[i] = j[i].get<float>();
  }
  return true;
}

// Keys that are absent or malformed change nothing, which lets a placing node override only what
// it names. A vector is replaced whole, though: position [3, 1] over a template at z 5 gives z 0.
void ApplyTransform(GameObject* go, const json& node) {
  float v[3] = {0, 0, 0};
  if (auto it = node.find("position"); it != node.end() && ReadFloats(*it, v, 3, 2))
    go->transform()->SetLocalPosition({v[0], v[1], v[2]});
  float r[3] = {0, 0, 0};
  if (auto it = node.find("rotation"); it != node.end() && ReadFloats(*it, r, 3, 1)) {
    // One angle turns about z, the 2D case: [90] is (0, 0, 90), while [90, 0] is (90, 0, 0).
    if (it->size() == 1) {
      go->transform()->SetLocalEulerAngles({0, 0, r[0]});
    } else {
      go->transform()->SetLocalEulerAngles({r[0], r[1], r[2]});
    }
  }
  float s[3] = {1, 1, 1};
  if (auto it = node.find("scale"); it != node.end()) {
    if (it->is_number()) {
      float u = it->get<float>();
      go->transform()->SetLocalScale({u, u, u});
    } else if (ReadFloats(*it, s, 3, 2)) {
      go->transform()->SetLocalScale({s[0], s[1], s[2]});
    }
  }
  if (auto it = node.find("name"); it != node.end() && it->is_string()) go->SetName(it->get<std::string>());
  if (auto it = node.find("tag"); it != node.end() && it->is_string()) go->SetTag(it->get<std::string>());
  if (auto it = node.find("layer"); it != node.end()) {
    if (it->is_number_integer()) {
      go->SetLayer(it->get<int>());
    } else if (it->is_string()) {
      int layer = LayerMask::NameToLayer(it->get<std::string>());
      if (layer >= 0) go->SetLayer(layer);
      else Log::Warning("Content: no layer named \"" + it->get<std::string>() + "\"; the object stays on layer 0");
    }
  }
}

}  // namespace

struct ContentBuilder {
static GameObject* Build(const json& node, Transform* parent, LoadContext& ctx, const std::shared_ptr<const LoadedFile>& file);
static GameObject* BuildTemplateInstance(const json& node, Transform* parent, LoadContext& ctx);
static void Finish(LoadContext& ctx, const std::vector<GameObject*>& roots);
static std::vector<GameObject*> BuildFile(const std::shared_ptr<const LoadedFile>& file, int sceneHandle);
};

// A template placed inside another file: build the template's root in a scope of its own, then apply the
// placing node's values on top (name, transform, active, and per-type component values).
GameObject* ContentBuilder::BuildTemplateInstance(const json& node, Transform* parent, LoadContext& ctx) {
  Prefab prefab = Prefab::Load(node["template"].get<std::string>());
  if (!prefab) return nullptr;
  auto outerScope = ctx.scope;
  auto scope = std::make_shared<IdScope>();
  // Ids inside the template go to its own scope, so two placements of one template do not
  // overwrite each other's, while lookups can still reach the ids outside.
  scope->outer = outerScope;
  ctx.scope = scope;
  GameObject* go = Build(*prefab.node(), parent, ctx, prefab.file());
  // Restored before the null check so that a failed template does not leave later siblings
  // recording ids in its scope.
  ctx.scope = outerScope;
  if (!go) return nullptr;
  ApplyTransform(go, node);
  if (auto it = node.find("active"); it != node.end() && it->is_boolean()) go->active_self_ = it->get<bool>();
  if (auto it = node.find("components"); it != node.end() && it->is_array()) {
    for (auto& c : *it) {
      if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) continue;
      std::string type = c["type"];
      Component* target = nullptr;
      // Matches components on the template's root only, not on its children. With several of one
      // type the last one is the target.
      for (auto& p : ctx.pending)
        if (p.component->gameObject() == go && p.type == type) target = p.component;
      if (!target) {
        Log::Warning("Content: template " + prefab.name() + " has no component " + type + " to override");
        continue;
      }
      if (auto en = c.find("enabled"); en != c.end() && en->is_boolean()) target->enabled_ = en->get<bool>();
      // Queued after the template's own entry for this component, so `Finish` calls Load twice and
      // the placing node's values come second. References in them resolve in the scope of the
      // placing file.
      ctx.pending.push_back({target, &c, outerScope, type});
    }
  }
  // Makes the template's root known to the placing file under the id given there.
  if (auto it = node.find("id"); it != node.end() && it->is_string()) outerScope->ids[it->get<std::string>()] = go;
  return go;
}

// Builds one node and its children, depth first, under `parent` (null for a root). Returns null
// when the node cannot be built; the callers' loops then go on with the next one.
GameObject* ContentBuilder::Build(const json& node, Transform* parent, LoadContext& ctx, const std::shared_ptr<const LoadedFile>& file) {
  if (!node.is_object()) {
    Log::Warning("Content: skipping an object that is not a JSON object");
    return nullptr;
  }
  // A placing node takes this path instead of the one below, so its own "children" are not read.
  if (node.contains("template") && node["template"].is_string()) return BuildTemplateInstance(node, parent, ctx);

  auto shared = std::make_shared<GameObject>("GameObject");
  GameObject* go = shared.get();
  // Stays set until `Finish` has loaded every pending value; `Content::IsBuilding` reports it.
  go->building_ = true;
  go->scene_ = ctx.sceneHandle;
  // Kept so that `Content::Instantiate` can build the object again. Holding the file keeps the raw
  // node pointer valid.
  go->source_file_ = file;
  go->source_node_ = &node;
  go->source_scope_ = ctx.scope;
  ApplyTransform(go, node);
  if (auto it = node.find("active"); it != node.end() && it->is_boolean()) go->active_self_ = it->get<bool>();
  if (parent) go->transform()->SetParent(parent, false);
  // Ownership is handed over here, so the code below works through the raw `go`.
  Engine::Register(std::move(shared));
  ctx.built.push_back(go);
  if (auto it = node.find("id"); it != node.end() && it->is_string()) ctx.scope->ids[it->get<std::string>()] = go;

  if (auto it = node.find("components"); it != node.end() && it->is_array()) {
    for (auto& c : *it) {
      if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
        Log::Warning("Content: " + go->name() + " has a component without a type");
        continue;
      }
      std::string type = c["type"];
      auto comp = ComponentRegistry::Create(type);
      if (!comp) {
        Log::Error("Content: unknown component type " + type + " on " + go->name());
        continue;
      }
      if (auto en = c.find("enabled"); en != c.end() && en->is_boolean()) comp->enabled_ = en->get<bool>();
      Component* raw = comp.get();
      go->Attach(std::move(comp));
      // Values are not read yet, since a "ref" among them may name an object further down the
      // file.
      ctx.pending.push_back({raw, &c, ctx.scope, type});
    }
  }
  if (auto it = node.find("children"); it != node.end() && it->is_array())
    for (auto& child : *it) Build(child, go->transform(), ctx, file);
  return go;
}

// Values, then creation and enable hooks, once every object of the load exists.
void ContentBuilder::Finish(LoadContext& ctx, const std::vector<GameObject*>& roots) {
  for (auto& p : ctx.pending) {
    // Loading one component may have destroyed another that is still in the list.
    if (p.component->IsDestroyed()) continue;
    LoadContext scoped;
    // Each entry gets its own scope back, because one load can mix nodes from a scene and from
    // several templates.
    scoped.scope = p.scope;
    Values values(*p.node, scoped, p.type.c_str());
    Engine::Guard("Load", p.component, [&] { p.component->Load(values); });
  }
  // The flags are cleared for the whole load before the first root is activated, so no hook meets
  // a sibling that still counts as building.
  for (auto* go : ctx.built) go->building_ = false;
  for (auto* root : roots)
    if (!root->IsDestroyed()) Engine::Activate(root);
}

std::vector<GameObject*> ContentBuilder::BuildFile(const std::shared_ptr<const LoadedFile>& file, int sceneHandle) {
  LoadContext ctx;
  ctx.scope = std::make_shared<IdScope>();
  ctx.sceneHandle = sceneHandle;
  std::vector<GameObject*> roots;
  auto it = file->data.find("objects");
  if (it != file->data.end() && it->is_array())
    for (auto& node : *it)
      if (auto* go = Build(node, nullptr, ctx, file)) roots.push_back(go);
  Finish(ctx, roots);
  return roots;
}

// --- Values ---

bool Values::Read(const json& j, bool& out) const {
  if (j.is_boolean()) {
    out = j.get<bool>();
  } else if (j.is_number_integer()) {
    out = j.get<int>() != 0;
  } else {
    return false;
  }
  return true;
}
bool Values::Read(const json& j, int& out) const {
  if (!j.is_number()) return false;
  // Fractions are cut towards zero: 2.9 gives 2 and -2.9 gives -2.
  out = j.is_number_integer() ? j.get<int>() : static_cast<int>(j.get<double>());
  return true;
}
bool Values::Read(const json& j, long& out) const {
  if (!j.is_number()) return false;
  out = j.get<long>();
  return true;
}
bool Values::Read(const json& j, float& out) const {
  if (!j.is_number()) return false;
  out = j.get<float>();
  return true;
}
bool Values::Read(const json& j, double& out) const {
  if (!j.is_number()) return false;
  out = j.get<double>();
  return true;
}
bool Values::Read(const json& j, std::string& out) const {
  if (!j.is_string()) return false;
  out = j.get<std::string>();
  return true;
}
bool Values::Read(const json& j, Vector2& out) const {
  float v[2];
  if (!ReadFloats(j, v, 2, 2)) return false;
  out = {v[0], v[1]};
  return true;
}
bool Values::Read(const json& j, Vector3& out) const {
  // Two numbers are enough: [3, 1] reads as (3, 1, 0).
  float v[3] = {0, 0, 0};
  if (!ReadFloats(j, v, 3, 2)) return false;
  out = {v[0], v[1], v[2]};
  return true;
}
bool Values::Read(const json& j, Color& out) const {
  // Three numbers give an opaque colour, as alpha starts at 1.
  float v[4] = {1, 1, 1, 1};
  if (!ReadFloats(j, v, 4, 3)) return false;
  out = {v[0], v[1], v[2], v[3]};
  return true;
}
bool Values::Read(const json& j, Rect& out) const {
  float v[4];
  if (!ReadFloats(j, v, 4, 4)) return false;
  out = {v[0], v[1], v[2], v[3]};
  return true;
}
bool Values::Read(const json& j, Prefab& out) const {
  if (!j.is_object() || !j.contains("template") || !j["template"].is_string()) return false;
  // Replaces `out` even when loading fails; it is then an empty prefab and the result is false.
  out = Prefab::Load(j["template"].get<std::string>());
  return static_cast<bool>(out);
}
bool Values::Read(const json& j, GameObject*& out) const {
  if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string()) return false;
  // A missing id leaves `out` null, unlike a malformed node, which returns above without touching
  // it.
  out = ctx_.scope ? ctx_.scope->Resolve(j["ref"].get<std::string>()) : nullptr;
  if (!out) Log::Warning(std::string("Content: ") + type_ + " refers to a missing object " + j["ref"].dump());
  return out != nullptr;
}
bool Values::Read(const json& j, Ref<GameObject>& out) const {
  // Read through a local so that a failed lookup leaves the caller's reference as it was.
  GameObject* go = nullptr;
  if (!Read(j, go)) return false;
  out = go;
  return true;
}
bool Values::Read(const json& j, Transform*& out) const {
  GameObject* go = nullptr;
  if (!Read(j, go)) return false;
  out = go->transform();
  return true;
}

// --- ComponentRegistry ---

void ComponentRegistry::Add(const std::string& name, Factory factory) { Factories()[name] = std::move(factory); }

// Returns null for an unknown name; `Build` logs that and carries on with the object's other
// components.
std::shared_ptr<Component> ComponentRegistry::Create(const std::string& name) {
  auto it = Factories().find(name);
  if (it == Factories().end()) return nullptr;
  return it->second();
}

bool ComponentRegistry::Has(const std::string& name) { return Factories().count(name) > 0; }

// --- Prefab ---

Prefab Prefab::Load(const std::string& name) {
  auto& cache = State().templates;
  auto it = cache.find(name);
  std::shared_ptr<LoadedFile> file;
  if (it != cache.end()) {
    file = it->second;
  } else {
    std::string text;
    if (!Files::ReadText(Content::Root() + "/templates/" + name + ".json", text)) {
      Log::Error("Content: template " + name + " not found");
      return {};
    }
    file = Parse("template " + name, text);
    if (!file) return {};
    // Cached only once parsed, so a missing or broken file is tried again on the next call.
    cache[name] = file;
  }
  auto objects = file->data.find("objects");
  if (objects == file->data.end() || !objects->is_array() || objects->empty()) {
    Log::Error("Content: template " + name + " has no object");
    return {};
  }
  // Only the first object is the template. The prefab holds the file along with the pointer into
  // it.
  return Prefab(name, file, &(*objects)[0]);
}

Prefab Prefab::FromText(const std::string& name, const std::string& text) {
  auto file = Parse("template " + name, text);
  if (!file) return {};
  // Stored first so that `Load` finds the text in the cache and applies its usual checks. It
  // replaces any template of that name, while prefabs loaded earlier keep the file they hold.
  State().templates[name] = file;
  return Load(name);
}

// --- Content ---

std::string Content::Root() {
  // Chosen on first use and then kept, so a later change of the environment variable has no effect
  // until the root is cleared. A variable set to nothing counts as unset.
  if (State().root.empty()) {
    const char* env = std::getenv("PAWLINGS_CONTENT_DIR");
    State().root = env && *env ? env : PAWLINGS_DEFAULT_CONTENT_DIR;
  }
  return State().root;
}

// Templates already cached stay cached, even if they came from the previous folder.
void Content::SetRoot(const std::string& folder) { State().root = folder; }

bool Content::IsBuilding(const GameObject* object) { return object->building_; }

void Content::SetScene(GameObject* object, int sceneHandle) { object->scene_ = sceneHandle; }

GameObject* Content::Instantiate(const Prefab& prefab, Transform* parent) {
  if (!prefab) {
    Log::Error("Content: Instantiate of an empty template");
    return nullptr;
  }
  LoadContext ctx;
  ctx.scope = std::make_shared<IdScope>();
  // A new object joins its parent's scene, or the active one when it has no parent.
  ctx.sceneHandle = parent ? parent->gameObject()->scene() : SceneManager::EnsureActiveScene();
  GameObject* go = ContentBuilder::Build(*prefab.node(), parent, ctx, prefab.file());
  if (!go) return nullptr;
  ContentBuilder::Finish(ctx, {go});
  return go;
}

GameObject* Content::Instantiate(const Prefab& prefab, Vector3 position, Transform* parent) {
  if (!prefab) {
    Log::Error("Content: Instantiate of an empty template");
    return nullptr;
  }
  LoadContext ctx;
  ctx.scope = std::make_shared<IdScope>();
  ctx.sceneHandle = parent ? parent->gameObject()->scene() : SceneManager::EnsureActiveScene();
  GameObject* go = ContentBuilder::Build(*prefab.node(), parent, ctx, prefab.file());
  if (!go) return nullptr;
  // Set between building and `Finish`, so Load and the hooks already see the final position.
  go->transform()->SetPosition(position);
  ContentBuilder::Finish(ctx, {go});
  return go;
}

// Builds a new object from the JSON node the original came from, not from its present state, so
// changes made since loading are not carried over, apart from the position below.
GameObject* Content::Instantiate(GameObject* original, Transform* parent) {
  if (!original || !original->source_file_ || !original->source_node_) {
    Log::Error("Content: Instantiate of an object that was not made from content");
    return nullptr;
  }
  LoadContext ctx;
  ctx.scope = std::make_shared<IdScope>();
  // References find the copy's own objects first, then those the original could see.
  ctx.scope->outer = original->source_scope_;
  ctx.sceneHandle = parent ? parent->gameObject()->scene() : SceneManager::EnsureActiveScene();
  GameObject* go = ContentBuilder::Build(*static_cast<const json*>(original->source_node_), parent, ctx, original->source_file_);
  if (!go) return nullptr;
  if (!parent) {
    // Without a parent, local and world position are the same, so the copy appears where the
    // original is now; with one it keeps the position from its node.
    go->transform()->SetLocalPosition(original->transform()->position());
  }
  ContentBuilder::Finish(ctx, {go});
  return go;
}

GameObject* Content::InstantiateCopy(const Prefab& prefab, Transform* parent) {
  GameObject* go = Instantiate(prefab, parent);
  // The suffix is added after the hooks have run, so they still see the template's name.
  if (go) go->SetName(go->name() + COPY_SUFFIX);
  return go;
}

std::vector<std::string> Content::ListTemplates(const std::string& folder) {
  std::string templates = Root() + "/templates";
  std::string path = templates + "/" + folder;
  std::vector<std::string> out;
  // The folder must stay under the templates folder; one that climbs out with ".." is treated as
  // missing.
  if (!Files::IsInside(templates, path) || !Files::DirectoryExists(path)) {
    Log::Warning("Content: no template folder " + folder);
    return out;
  }
  const std::string ext = ".json";
  for (const std::string& file : Files::List(path))
    if (file.size() > ext.size() && file.compare(file.size() - ext.size(), ext.size(), ext) == 0)
      out.push_back(folder + "/" + file.substr(0, file.size() - ext.size()));
  return out;
}

void Content::LoadSceneText(const std::string& text, int sceneHandle, const std::string& name) {
  auto file = Parse("scene " + name, text);
  // `Parse` has already logged the error; nothing is added to the scene.
  if (!file) return;
  ContentBuilder::BuildFile(file, sceneHandle);
}

void Content::LoadSceneFile(const std::string& sceneName, int sceneHandle) {
  std::string text;
  std::string path = Root() + "/scenes/" + sceneName + ".json";
  if (!Files::ReadText(path, text)) {
    Log::Warning("SceneManager: no content for scene " + sceneName + ", loaded empty");
    return;
  }
  LoadSceneText(text, sceneHandle, sceneName);
}

}  // namespace engine
