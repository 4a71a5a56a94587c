// Cost of the save store against the physical floor measured in the same run: the write task against the
// same sequence of raw system calls its durability needs (the flushed temp file, the backup's second name,
// the two renames, the folder's flush), and `Init` against a raw read and a JSON parse of the same file.
// Run with --benchmark_repetitions=5 and compare the medians.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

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

// The whole write task: validation, filler, temp file and its flush, backup, rename, the folder's flush.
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

// The write task's floor: its system calls alone, on bytes made once. The temp file is written and flushed,
// the main file gets the backup's name beside it and that name is renamed over the backup, the temp file
// is renamed over the main file, and the folder is flushed.
void BM_WriteTaskFloor(benchmark::State& state) {
  Fresh(static_cast<int>(state.range(0)));
  std::string folder = engine::Files::PersistentDataPath();
  std::string main = folder + "/saved_data.json", temp = folder + "/saved_data_temp.json";
  std::string backup = folder + "/saved_data_backup.json", partial = backup + ".partial";
  std::string bytes;
  engine::Files::ReadText(main, bytes);
  for (auto _ : state) {
    ::unlink(temp.c_str());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) || ::fsync(fd) != 0)
      state.SkipWithError("the raw write failed");
    ::close(fd);
    if (::link(main.c_str(), partial.c_str()) != 0 || std::rename(partial.c_str(), backup.c_str()) != 0 ||
        std::rename(temp.c_str(), main.c_str()) != 0)
      state.SkipWithError("a raw rename failed");
    int dir = ::open(folder.c_str(), O_RDONLY | O_CLOEXEC);
    if (dir < 0 || ::fsync(dir) != 0) state.SkipWithError("the folder's flush failed");
    ::close(dir);
  }
  Finish(state, bytes.size());
}
BENCHMARK(BM_WriteTaskFloor)->Arg(100)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Init's floor: the file read with raw system calls and parsed into a JSON tree.
void BM_InitFloor(benchmark::State& state) {
  Fresh(static_cast<int>(state.range(0)));
  std::string path = Folder() + "/files/saved_data.json";
  size_t bytes = FileBytes();
  for (auto _ : state) {
    std::string text(bytes, '\0');
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::read(fd, text.data(), bytes) != static_cast<ssize_t>(bytes)) state.SkipWithError("the raw read failed");
    ::close(fd);
    benchmark::DoNotOptimize(nlohmann::json::parse(text));
  }
  Finish(state, bytes);
}
BENCHMARK(BM_InitFloor)->Arg(100)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Part of Init's save: the preferences flush of the mirror (one pair changed since the last flush).
void BM_PreferencesFlush(benchmark::State& state) {
  Fresh(static_cast<int>(state.range(0)));
  int n = 0;
  for (auto _ : state) {
    engine::Preferences::SetInt("Coins", ++n);
    engine::Preferences::Save();
  }
  Finish(state, FileBytes());
}
BENCHMARK(BM_PreferencesFlush)->Arg(100)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Further floors: the same number of bytes written to one file, without and with the flush to disk.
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
