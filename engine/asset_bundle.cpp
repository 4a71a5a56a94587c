#include "engine/asset_bundle.h"

#include <filesystem>

#include "engine/files.h"

namespace engine {

std::shared_ptr<AssetBundleCreateRequest> AssetBundleCreateRequest::LoadFromFileAsync(const std::string& path) {
  auto request = std::make_shared<AssetBundleCreateRequest>();
  AssetBundleCreateRequest* raw = request.get();
  // The worker writes `bundle_` before the task is marked done; readers look only after `isDone`.
  request->task_ = TaskPool::Run([raw, keep = request, path] {
    std::vector<uint8_t> bytes;
    if (Files::ReadBytes(path, bytes) && !bytes.empty())
      raw->bundle_ = std::make_shared<AssetBundle>(std::filesystem::path(path).filename().string(), std::move(bytes));
  });
  return request;
}

}  // namespace engine
