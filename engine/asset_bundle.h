#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/tasks.h"

namespace engine {

/// A packaged archive of content, loaded from a file. The game ships none yet; a bundle is the file's
/// bytes under its name.
class AssetBundle {
 public:
  AssetBundle(std::string name, std::vector<uint8_t> data) : name_(std::move(name)), data_(std::move(data)) {}
  const std::string& name() const { return name_; }
  const std::vector<uint8_t>& data() const { return data_; }

 private:
  std::string name_;
  std::vector<uint8_t> data_;
};

/// The asynchronous load of a bundle file, on a worker thread. `isDone` may be polled from any thread;
/// `assetBundle` is empty when the file is missing, unreadable or empty.
class AssetBundleCreateRequest {
 public:
  static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(const std::string& path);
  bool isDone() const { return task_ && task_->IsDone(); }
  std::shared_ptr<AssetBundle> assetBundle() const { return isDone() ? bundle_ : nullptr; }

 private:
  TaskHandle task_;
  std::shared_ptr<AssetBundle> bundle_;
};

}  // namespace engine
