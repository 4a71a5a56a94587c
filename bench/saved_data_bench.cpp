// Cost of the save store against the physical floor measured in the same run: writing the same number of
// bytes to a file (plain, and with the flush to disk that every save makes).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/files.h"
#include "engine/preferences.h"
#include "engine/process_state.h"
#include "engine/tasks.h"
#include "engine/time.h"
#include "foundation/saved_data.h"

namespace {

using Pipwick::SavedData;

std::string Folder() { return (std::filesystem::temp_directory_path() / "pawlings-bench-saved-data").string(); }

// A fresh process with a store of `pairs` pairs, saved once.
void Fresh(int pairs) {
  engine::TaskPool::WaitIdle();
  engine::ProcessState::ResetAll();
  std::filesystem::remove_all(Folder());
  engine::MainThread::Adopt();
  engine::Files::SetPersistentDataPath(Folder() + "/files");
  engine::Preferences::SetFolder(Folder() + "/preferences");
  engine::WallClock::Set(engine::DateTime::FromParts(2026, 3, 14, 10, 0, 0, 0, engine::DateTime::Kind::Utc));
  SavedData::Init();
  for (int i = 0; i < pairs; ++i)
    SavedData::SetString("Pet" + std::to_string(i) + "HungerValue", "0." + std::to_string(100000 + i * 7));
  SavedData::Save();
  engine::TaskPool::WaitIdle();
}

size_t FileBytes() { return static_cast<size_t>(engine::Files::Size(Folder() + "/files/saved_data.json")); }

void Finish(benchmark::State& state, size_t bytes) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  state.counters["file_bytes"] = static_cast<double>(bytes);
  engine::TaskPool::WaitIdle();
  engine::ProcessState::ResetAll();
  std::filesystem::remove_all(Folder());
}

// Save as the main thread pays for it: counters, text generation, queuing, the preferences flush.
void BM_SaveMainThread(benchmark::State& state) {
  Fresh(static_cast<int>(state.range(0)));
  int n = 0;
  for (auto _ : state) {
    SavedData::SetInt("Coins", ++n);
    SavedData::Save();
    state.PauseTiming();
    engine::TaskPool::WaitIdle();
    state.ResumeTiming();
  }
  Finish(state, FileBytes());
}
BENCHMARK(BM_SaveMainThread)->Arg(100)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The whole write task: filler, temp file and its flush, validation, backup copy, rename.
void BM_WriteTask(benchmark::State& state) {
  Fresh(static_cast<int>(state.range(0)));
  std::string folder = engine::Files::PersistentDataPath();
  std::string text;
  {
    Pipwick::StringDictionary pairs;
    for (int i = 0; i < state.range(0); ++i)
      pairs.Set("Pet" + std::to_string(i) + "HungerValue", "0." + std::to_string(100000 + i * 7));
    text = SavedData::GenerateJSON(pairs);
  }
  for (auto _ : state) SavedData::WriteSaveFiles(folder, text);
  Finish(state, FileBytes());
}
BENCHMARK(BM_WriteTask)->Arg(100)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The text generation alone (part of the main thread's share of a save).
void BM_GenerateJSON(benchmark::State& state) {
  Pipwick::StringDictionary pairs;
  for (int i = 0; i < state.range(0); ++i)
    pairs.Set("Pet" + std::to_string(i) + "HungerValue", "0." + std::to_string(100000 + i * 7));
  size_t bytes = 0;
  for (auto _ : state) bytes = SavedData::GenerateJSON(pairs).size();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_GenerateJSON)->Arg(100)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Init from an existing file: read and parse, counters, and the save it makes (main-thread part).
void BM_InitFromFile(benchmark::State& state) {
  Fresh(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    SavedData::Init();
    state.PauseTiming();
    engine::TaskPool::WaitIdle();
    state.ResumeTiming();
  }
  Finish(state, FileBytes());
}
BENCHMARK(BM_InitFromFile)->Arg(100)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Floors: the same number of bytes written to one file, without and with the flush to disk.
void WriteFloor(benchmark::State& state, bool sync) {
  Fresh(static_cast<int>(state.range(0)));
  size_t bytes = FileBytes();
  std::string data(bytes, ' ');
  std::string path = Folder() + "/files/floor.bin";
  for (auto _ : state) {
    engine::Files::WriteText(path, data);
    if (sync) engine::Files::Sync(path);
  }
  Finish(state, bytes);
}
void BM_WriteFloor(benchmark::State& state) { WriteFloor(state, false); }
void BM_WriteAndSyncFloor(benchmark::State& state) { WriteFloor(state, true); }
BENCHMARK(BM_WriteFloor)->Arg(100)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteAndSyncFloor)->Arg(100)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
