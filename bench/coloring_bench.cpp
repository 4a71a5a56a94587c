// Cost of the colouring game's picture work, each benchmark beside its floor in the same run:
// - one painting frame: the draw camera draws two 64-pixel stamps (a circle's quad and a stroke's
//   rectangle) into a 1024 × 1024 region, against a plain PNG encode of that region;
// - the save (`ColoringSave::ConvertToImage`): the save camera draws the 1024 × 1024 region, the pixels are
//   read back, point-sampled to a quarter, encoded and written beside the picture file and renamed over it,
//   against the same plain PNG encode.
// The ratio of the figures is what counts; the machine's speed cancels out.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/process_state.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "minigames/coloring/coloring_save.h"

namespace {

constexpr int SIDE = 1024;

// A picture of `size` with a few colours, so the encoder has something to do.
std::shared_ptr<engine::Texture2D> Picture(int size) {
  auto t = std::make_shared<engine::Texture2D>(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      t->SetPixel(x, y, {static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 3), static_cast<uint8_t>((x ^ y) & 255), 255});
  return t;
}

engine::MeshRenderer* Quad(std::shared_ptr<const engine::Texture2D> main, engine::Vector3 at, engine::Vector3 scale,
                           std::shared_ptr<engine::RenderTexture> colours = nullptr) {
  auto* go = engine::GameObject::Create("Quad");
  go->transform()->SetPosition(at);
  go->transform()->SetLocalScale(scale);
  auto* r = go->AddComponent<engine::MeshRenderer>();
  r->sharedMaterial = std::make_shared<engine::Material>();
  if (main) r->sharedMaterial->SetTexture("_MainTex", main);
  if (colours) r->sharedMaterial->SetTexture("_ColorTex", colours);
  return r;
}

engine::Camera* Camera(float orthographicSize) {
  auto* go = engine::GameObject::Create("Camera");
  go->transform()->SetPosition({0, 0, -10});
  auto* cam = go->AddComponent<engine::Camera>();
  cam->orthographicSize = orthographicSize;
  cam->SetEnabled(false);
  return cam;
}

void BM_PlainPngEncode(benchmark::State& state) {
  auto picture = Picture(SIDE);
  for (auto _ : state) benchmark::DoNotOptimize(picture->EncodeToPNG());
}
BENCHMARK(BM_PlainPngEncode)->Unit(benchmark::kMillisecond);

void BM_PaintingFrame(benchmark::State& state) {
  engine::ProcessState::ResetAll();
  auto stamp = Picture(128);
  // Two stamps of 64 pixels (0.64 units at 100 pixels a unit) on a 1024-pixel region (10.24 units high).
  Quad(stamp, {0.5f, 0.5f, 0}, {0.64f, 0.64f, 1});
  Quad(stamp, {0.2f, 0.5f, 0}, {0.3f, 0.64f, 1});
  engine::Camera* cam = Camera(SIDE / 100.0f * 0.5f);
  cam->targetTexture = std::make_shared<engine::RenderTexture>(SIDE, SIDE, 0, engine::RenderTextureFormat::ARGB32);
  cam->targetTexture->Clear(engine::Color::white());
  for (auto _ : state) cam->Render();
  engine::ProcessState::ResetAll();
}
BENCHMARK(BM_PaintingFrame)->Unit(benchmark::kMillisecond);

void BM_Save(benchmark::State& state) {
  engine::ProcessState::ResetAll();
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("coloring_bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  engine::Files::SetPersistentDataPath(folder.string());
  auto colours = std::make_shared<engine::RenderTexture>(SIDE, SIDE, 0, engine::RenderTextureFormat::ARGB32);
  colours->Clear(engine::Color{1, 0.5f, 0, 1});
  auto lineArt = std::make_shared<engine::Texture2D>(SIDE, SIDE);
  for (int i = 0; i < SIDE; ++i) lineArt->SetPixel(i, i, {0, 0, 0, 255});
  Quad(lineArt, {0, 0, 0}, {SIDE / 100.0f, SIDE / 100.0f, 1}, colours);
  // The game's save camera: framed on the region, its render texture made, then the picture file written.
  engine::Camera* cam = Camera(1);
  auto* save = cam->gameObject()->AddComponent<ColoringSave>();
  save->cam = cam;
  save->imageName = "bench";
  save->SetCameraSize(SIDE, SIDE);
  save->CameraSetupRender();
  for (auto _ : state) {
    if (!save->ConvertToImage()) {
      state.SkipWithError("the picture file was not written");
      break;
    }
  }
  engine::ProcessState::ResetAll();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

}  // namespace
