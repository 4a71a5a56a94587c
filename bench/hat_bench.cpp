// Cost of finishing a decorated hat, beside its floor in the same run:
// - the hat save: the hat camera draws a 200 × 150 hat (twice its size) with ten stickers into its
//   384 × 288 target, the pixels are read back, rescaled to 341 × 256 and encoded, and the PNG is written
//   beside the old file and renamed over it (`PostcardSave::ConvertToImage`, as the game runs it);
// - the floors: the same PNG's bytes written and renamed the same way, and a plain PNG encode of a
//   341 × 256 picture.
// The ratio of the figures is what counts; the machine's speed cancels out.
#include <benchmark/benchmark.h>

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
#include "house/catalogue/animal_manager_data.h"
#include "minigames/hats/postcard_save.h"

namespace {

std::string Folder() {
  std::string folder = (std::filesystem::temp_directory_path() / "pawlings_hat_bench").string();
  std::filesystem::create_directories(folder);
  return folder;
}

engine::SpriteRenderer* Sprite(const std::string& name, engine::Vector3 at, float scale) {
  auto* go = engine::GameObject::Create(name);
  go->transform()->SetPosition(at);
  go->transform()->SetLocalScale({scale, scale, 1});
  auto* r = go->AddComponent<engine::SpriteRenderer>();
  r->sprite = name;
  return r;
}

// The hat scene: the hat, ten stickers over it, the hat camera and the renderer framed on Hat1.
PostcardSave* HatScene() {
  engine::ProcessState::ResetAll();
  engine::Files::SetPersistentDataPath(Folder());
  AnimalManagerData::Load(AnimalManagerData::RESOURCE);
  Sprite("hat1", {0, 0, 0}, 2);
  for (int i = 0; i < 10; ++i)
    Sprite("sticker" + std::to_string(i), {-1.5f + 0.33f * static_cast<float>(i), (i % 2) * 0.6f - 0.3f, -0.01f * static_cast<float>(i + 1)}, 1);
  auto* camObject = engine::GameObject::Create("HatCamera");
  camObject->transform()->SetPosition({0, 0, -10});
  auto* cam = camObject->AddComponent<engine::Camera>();
  cam->SetEnabled(false);
  auto* save = engine::GameObject::Create("Save")->AddComponent<PostcardSave>();
  save->cam = cam;
  Hats hat;
  hat.sprite = "hat1";
  save->SetSprite(hat);
  save->SetAnimalKey("cat");
  return save;
}

void BM_HatSave(benchmark::State& state) {
  PostcardSave* save = HatScene();
  for (auto _ : state) benchmark::DoNotOptimize(save->ConvertToImage());
  engine::ProcessState::ResetAll();
  std::filesystem::remove_all(Folder());
}
BENCHMARK(BM_HatSave)->Unit(benchmark::kMillisecond);

// A 341 × 256 picture with a few colours, so the encoder has something to do.
engine::Texture2D Picture() {
  engine::Texture2D t(341, 256);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 341; ++x)
      t.SetPixel(x, y, {static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 3), static_cast<uint8_t>((x ^ y) & 255),
                        static_cast<uint8_t>((x / 40) % 2 ? 255 : 0)});
  return t;
}

void BM_PlainPngEncode(benchmark::State& state) {
  engine::Texture2D picture = Picture();
  for (auto _ : state) benchmark::DoNotOptimize(picture.EncodeToPNG());
}
BENCHMARK(BM_PlainPngEncode)->Unit(benchmark::kMillisecond);

void BM_RawFileWrite(benchmark::State& state) {
  engine::ProcessState::ResetAll();
  const std::vector<uint8_t> png = Picture().EncodeToPNG();
  const std::string path = Folder() + "/Floor.png";
  for (auto _ : state) {
    engine::Files::WriteBytes(path + ".part", png);
    benchmark::DoNotOptimize(engine::Files::Move(path + ".part", path));
  }
  engine::ProcessState::ResetAll();
  std::filesystem::remove_all(Folder());
}
BENCHMARK(BM_RawFileWrite)->Unit(benchmark::kMillisecond);

}  // namespace
