#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/event.h"

namespace engine {

class GameObject;

enum class LoadSceneMode { Single, Additive };

/// A loaded scene, named by its handle. A default-constructed Scene is invalid.
class Scene {
 public:
  Scene() = default;
  explicit Scene(int handle) : handle_(handle) {}
  int handle() const { return handle_; }
  bool IsValid() const;
  bool isLoaded() const;
  std::string name() const;
  int buildIndex() const;
  std::vector<GameObject*> GetRootGameObjects() const;
  bool operator==(const Scene& o) const { return handle_ == o.handle_; }

 private:
  int handle_ = 0;
};

/// A scene load or unload in progress. While `allowSceneActivation` is false a load stops at progress
/// 0.9; once allowed it activates on a later frame, then `isDone` is true and progress is 1.
class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;
  Event<AsyncOperation*> completed;

 private:
  friend class SceneManager;
  float progress_ = 0;
  bool done_ = false;
  bool unload_ = false;
  bool activating_ = false;
  std::string scene_;
  LoadSceneMode mode_ = LoadSceneMode::Single;
};

/// Scenes by build index and name. Scene content is read from `scenes/<name>.json` of the packaged
/// content; a scene in the build list without content loads empty, with one log line.
class SceneManager {
 public:
  static void SetBuildList(std::vector<std::string> names);
  static const std::vector<std::string>& BuildList();
  static std::string NameOfBuildIndex(int index);
  static int BuildIndexOf(const std::string& name);

  /// Loads at the end of the current frame (at once outside a frame).
  static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
  /// Loads a scene from content text instead of a file (tests).
  static Scene LoadSceneFromText(const std::string& name, const std::string& json,
                                 LoadSceneMode mode = LoadSceneMode::Single);

  static Scene GetActiveScene();
  static bool SetActiveScene(Scene scene);
  static int sceneCount();
  static Scene GetSceneAt(int index);
  static Scene GetSceneByName(const std::string& name);

  static Event<Scene, LoadSceneMode>& sceneLoaded();
  static Event<Scene>& sceneUnloaded();
  static Event<Scene, Scene>& activeSceneChanged();

  // Engine internals.
  static void StepOperations();
  static void MoveToDontDestroyOnLoad(GameObject* root);
  static int EnsureActiveScene();

 private:
  static void DoLoad(const std::string& name, const std::string* text, LoadSceneMode mode);
  static void DoUnload(int handle);
};

}  // namespace engine
