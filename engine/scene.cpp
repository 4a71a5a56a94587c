/*
 * Keeps the list of loaded scenes and carries out loads and unloads, synchronously or through a
 * queue of operations. Scenes are handles looked up in the engine state on each query, so a stale
 * handle simply finds nothing. Public load calls check the build list and defer the real work to
 * the end of the frame, where one shared routine unloads the old scenes, records the new one,
 * reads its content and raises the events. Objects that outlive loads sit in a separate scene that
 * counting, lookup and unloading by a single load pass over.
 */
#include "engine/scene.h"

#include <algorithm>

#include "engine/content.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/process_state.h"

namespace engine {
namespace {

struct SceneEvents {
  Event<Scene, LoadSceneMode> loaded;
  Event<Scene> unloaded;
  Event<Scene, Scene> activeChanged;
};
// A function-local static is built on first use, so other static initialisers may reach the events
// in any order.
SceneEvents& Events() {
  static SceneEvents e;
  return e;
}
// A process reset assigns fresh events, which drops the listeners of the previous run.
ProcessState::Registrar reset("engine::SceneManager", [] { Events() = SceneEvents{}; }, 0);

// The pointer leads into the scene list, so use it before a record is added or erased.
SceneRecord* Find(int handle) {
  for (auto& r : Engine::State().scenes)
    if (r.handle == handle) return &r;
  return nullptr;
}

// Async loads report progress in steps of this size per frame, up to 0.9.
constexpr float PROGRESS_STEP = 0.3f;

}  // namespace

bool Scene::IsValid() const { return Find(handle_) != nullptr; }
bool Scene::isLoaded() const {
  auto* r = Find(handle_);
  return r && r->loaded;
}
std::string Scene::name() const {
  auto* r = Find(handle_);
  return r ? r->name : std::string();
}
int Scene::buildIndex() const {
  auto* r = Find(handle_);
  return r ? r->buildIndex : -1;
}
// Objects already marked for destruction are left out, as are children, which are reached through
// their roots.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  for (auto& o : Engine::State().objects)
    if (o->scene() == handle_ && !o->transform()->parent() && !o->IsDestroyPending()) out.push_back(o.get());
  return out;
}

void SceneManager::SetBuildList(std::vector<std::string> names) { Engine::State().buildList = std::move(names); }
const std::vector<std::string>& SceneManager::BuildList() { return Engine::State().buildList; }

std::string SceneManager::NameOfBuildIndex(int index) {
  auto& list = Engine::State().buildList;
  if (index < 0 || index >= static_cast<int>(list.size())) return {};
  return list[static_cast<size_t>(index)];
}

// For the list {"A", "B"}, "B" gives 1 and "C" gives -1. A name listed twice gives its first
// index.
int SceneManager::BuildIndexOf(const std::string& name) {
  auto& list = Engine::State().buildList;
  auto it = std::find(list.begin(), list.end(), name);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// When the active handle names no record, for example after that scene was unloaded, an empty
// "Untitled" scene takes its place. So even GetActiveScene can add a scene; no event is raised for
// it.
int SceneManager::EnsureActiveScene() {
  auto& s = Engine::State();
  if (!Find(s.activeScene)) {
    SceneRecord r{s.nextSceneHandle++, -1, "Untitled", true};
    s.scenes.push_back(r);
    s.activeScene = r.handle;
  }
  return s.activeScene;
}

Scene SceneManager::GetActiveScene() { return Scene(EnsureActiveScene()); }

bool SceneManager::SetActiveScene(Scene scene) {
  auto* r = Find(scene.handle());
  if (!r || r->handle == Engine::State().dontDestroyScene) return false;
  Scene old(Engine::State().activeScene);
  Engine::State().activeScene = scene.handle();
  // Raised after the state has changed, so listeners that ask for the active scene get the new
  // one. Setting the scene that is already active returns true without an event.
  if (!(old == scene)) Events().activeChanged.Invoke(old, scene);
  return true;
}

int SceneManager::sceneCount() {
  int n = 0;
  for (auto& r : Engine::State().scenes)
    if (r.handle != Engine::State().dontDestroyScene) n++;
  return n;
}

// Indices skip the kept-objects scene: with handles 1, 2 (kept) and 3, index 1 gives handle 3. An
// index out of range gives an invalid Scene.
Scene SceneManager::GetSceneAt(int index) {
  int n = 0;
  for (auto& r : Engine::State().scenes) {
    if (r.handle == Engine::State().dontDestroyScene) continue;
    if (n++ == index) return Scene(r.handle);
  }
  return {};
}

Scene SceneManager::GetSceneByName(const std::string& name) {
  for (auto& r : Engine::State().scenes)
    if (r.name == name && r.handle != Engine::State().dontDestroyScene) return Scene(r.handle);
  return {};
}

Event<Scene, LoadSceneMode>& SceneManager::sceneLoaded() { return Events().loaded; }
Event<Scene>& SceneManager::sceneUnloaded() { return Events().unloaded; }
Event<Scene, Scene>& SceneManager::activeSceneChanged() { return Events().activeChanged; }

void SceneManager::MoveToDontDestroyOnLoad(GameObject* root) {
  auto& s = Engine::State();
  if (!Find(s.dontDestroyScene)) {
    SceneRecord r{s.nextSceneHandle++, -1, "DontDestroyOnLoad", true};
    s.scenes.push_back(r);
    s.dontDestroyScene = r.handle;
  }
  // Each object stores its own scene handle, so the whole subtree is relabelled. The lambda is
  // held in a std::function because it calls itself.
  std::function<void(GameObject*)> move = [&](GameObject* g) {
    Content::SetScene(g, s.dontDestroyScene);
    for (auto* c : g->transform()->children()) move(c->gameObject());
  };
  move(root);
}

void SceneManager::DoUnload(int handle) {
  auto& s = Engine::State();
  auto* r = Find(handle);
  if (!r) return;
  std::vector<GameObject*> roots = Scene(handle).GetRootGameObjects();
  for (auto* o : roots) Engine::DestroyNow(o);
  Scene gone(handle);
  // Raised while the record still exists, so listeners can read the scene's name, though its root
  // objects have been destroyed. The active handle is not changed here; DoLoad or
  // EnsureActiveScene replaces it.
  Events().unloaded.Invoke(gone);
  s.scenes.erase(std::remove_if(s.scenes.begin(), s.scenes.end(), [handle](auto& x) { return x.handle == handle; }),
                 s.scenes.end());
}

void SceneManager::DoLoad(const std::string& name, const std::string* text, LoadSceneMode mode) {
  auto& s = Engine::State();
  if (mode == LoadSceneMode::Single) {
    // Handles are collected first because DoUnload erases from the list this loop walks.
    std::vector<int> old;
    for (auto& r : s.scenes)
      if (r.handle != s.dontDestroyScene) old.push_back(r.handle);
    for (int h : old) DoUnload(h);
  }
  SceneRecord r{s.nextSceneHandle++, BuildIndexOf(name), name, true};
  // The record is added and, where needed, made active before the content is read, so components
  // created by the load can already look up their scene.
  s.scenes.push_back(r);
  Scene scene(r.handle);
  if (mode == LoadSceneMode::Single || !Find(s.activeScene) || s.activeScene == s.dontDestroyScene) {
    Scene old(s.activeScene);
    s.activeScene = r.handle;
    // The old scene has normally been unloaded by now: its handle can still be compared, but its
    // name reads as empty. An additive load that fills in for a missing active scene raises no
    // event.
    if (mode == LoadSceneMode::Single) Events().activeChanged.Invoke(old, scene);
  }
  if (text) {
    Content::LoadSceneText(*text, r.handle, name);
  } else {
    Content::LoadSceneFile(name, r.handle);
  }
  Events().loaded.Invoke(scene, mode);
}

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
  if (BuildIndexOf(name) < 0) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings");
    return;
  }
  // The name is captured by value, since the caller's string may be gone when the frame ends.
  Engine::AtEndOfFrame([name, mode] { DoLoad(name, nullptr, mode); });
}

void SceneManager::LoadScene(int index, LoadSceneMode mode) {
  std::string name = NameOfBuildIndex(index);
  if (name.empty()) {
    Log::Error("Scene with build index " + std::to_string(index) + " couldn't be loaded");
    return;
  }
  LoadScene(name, mode);
}

// Loads immediately and does not require the name to be in the build list; an unlisted scene gets
// build index -1.
Scene SceneManager::LoadSceneFromText(const std::string& name, const std::string& json, LoadSceneMode mode) {
  DoLoad(name, &json, mode);
  return GetSceneByName(name);
}

// Only queues the load; StepOperations advances it. An unlisted name gives null, so check the
// result before using it.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  if (BuildIndexOf(name) < 0) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings");
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  op->scene_ = name;
  op->mode_ = mode;
  Engine::State().operations.push_back(op);
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int index, LoadSceneMode mode) {
  std::string name = NameOfBuildIndex(index);
  if (name.empty()) {
    Log::Error("Scene with build index " + std::to_string(index) + " couldn't be loaded");
    return nullptr;
  }
  return LoadSceneAsync(name, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
  Scene scene = GetSceneByName(name);
  if (!scene.IsValid()) return nullptr;
  auto op = std::make_shared<AsyncOperation>();
  op->scene_ = name;
  op->unload_ = true;
  Engine::State().operations.push_back(op);
  return op;
}

void SceneManager::StepOperations() {
  auto& s = Engine::State();
  if (s.operations.empty()) return;
  // Operations complete one at a time, in the order they were started.
  auto op = s.operations.front();
  if (op->unload_) {
    // The scene is looked up again by name, because it may have been unloaded since the request;
    // the operation then still completes.
    Engine::AtEndOfFrame([op] {
      Scene scene = GetSceneByName(op->scene_);
      if (scene.IsValid()) DoUnload(scene.handle());
      op->progress_ = 1;
      op->done_ = true;
      op->completed.Invoke(op.get());
    });
    s.operations.erase(s.operations.begin());
    return;
  }
  // A load stays at the front of the queue until its scene is in, and this flag keeps later steps
  // from scheduling it twice.
  if (op->activating_) return;
  if (op->progress_ < 0.9f) {
    // Progress goes 0.3, 0.6, 0.9 over three steps, and the fourth can activate. The clamp lands
    // exactly on 0.9f, which ends this branch despite rounding in the sums.
    op->progress_ = std::min(0.9f, op->progress_ + PROGRESS_STEP);
    return;
  }
  // A load held here also holds back every operation queued behind it, unloads included.
  if (!op->allowSceneActivation) return;
  op->activating_ = true;
  Engine::AtEndOfFrame([op] {
    DoLoad(op->scene_, nullptr, op->mode_);
    // Set after DoLoad, so sceneLoaded listeners still see the operation unfinished, while
    // listeners of completed see it done and off the queue.
    op->progress_ = 1;
    op->done_ = true;
    auto& ops = Engine::State().operations;
    ops.erase(std::remove(ops.begin(), ops.end(), op), ops.end());
    op->completed.Invoke(op.get());
  });
}

}  // namespace engine
