// Cost of the save store against the physical floor measured in the same run: the write task against the
// same sequence of raw system calls its durability needs (the flushed temp file, the backup's second name,
// the two renames, the folder's flush), and `Init` against a raw read and a JSON parse of the same file.
// Run with --benchmark_repetitions=5 and compare the medians.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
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
#include "foundation/saved_data_parser_pairs.h"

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

// The file text of a store of `pairs` pairs like the ones `Fresh` makes.
std::string SavedDataText(int pairs) {
  Pipwick::StringDictionary d;
  for (int i = 0; i < pairs; ++i) d.Set("Pet" + std::to_string(i) + "HungerValue", "0." + std::to_string(100000 + i * 7));
  return SavedData::GenerateJSON(d);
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
// is renamed over the main file, and the folder is flushed. `prefix` names the files.
bool RawWriteSequence(const std::string& folder, const std::string& prefix, const std::string& bytes) {
  std::string main = folder + "/" + prefix + ".json", temp = folder + "/" + prefix + "_temp.json";
  std::string backup = folder + "/" + prefix + "_backup.json", partial = backup + ".partial";
  ::unlink(temp.c_str());
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  bool ok = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) && ::fsync(fd) == 0;
  if (fd >= 0) ::close(fd);
  if (::access(main.c_str(), F_OK) == 0) {
    ok = ok && ::link(main.c_str(), partial.c_str()) == 0 && std::rename(partial.c_str(), backup.c_str()) == 0;
    ok = ok && std::rename(temp.c_str(), main.c_str()) == 0;
  } else {
    ok = ok && ::link(temp.c_str(), main.c_str()) == 0;
  }
  int dir = ::open(folder.c_str(), O_RDONLY | O_CLOEXEC);
  ok = ok && dir >= 0 && ::fsync(dir) == 0;
  if (dir >= 0) ::close(dir);
  return ok;
}

void BM_WriteTaskFloor(benchmark::State& state) {
  Fresh(static_cast<int>(state.range(0)));
  std::string folder = engine::Files::PersistentDataPath();
  std::string bytes;
  engine::Files::ReadText(folder + "/saved_data.json", bytes);
  for (auto _ : state)
    if (!RawWriteSequence(folder, "saved_data", bytes)) state.SkipWithError("a raw file operation failed");
  Finish(state, bytes.size());
}
BENCHMARK(BM_WriteTaskFloor)->Arg(100)->Arg(2000)->Unit(benchmark::kMicrosecond);

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The write task and its floor taken turn about in each iteration, so that both see the same disk and the
// same load: the time is the task's, the counters give both and their ratio.
void BM_WriteTaskAgainstFloor(benchmark::State& state) {
  Fresh(static_cast<int>(state.range(0)));
  std::string folder = engine::Files::PersistentDataPath();
  std::string text = SavedDataText(static_cast<int>(state.range(0)));
  std::string bytes = SavedData::AddPadding(text);
  double task = 0, floor = 0;
  bool floorFirst = true;
  for (auto _ : state) {
    // Each goes first every other time: the one that follows a flush may wait for the disk.
    auto runFloor = [&] {
      auto start = std::chrono::steady_clock::now();
      if (!RawWriteSequence(folder, "floor", bytes)) state.SkipWithError("a raw file operation failed");
      floor += Seconds(start);
    };
    if (floorFirst) runFloor();
    auto start = std::chrono::steady_clock::now();
    SavedData::WriteSaveFiles(folder, text);
    double t = Seconds(start);
    task += t;
    state.SetIterationTime(t);
    if (!floorFirst) runFloor();
    floorFirst = !floorFirst;
  }
  state.counters["floor_us"] = benchmark::Counter(floor * 1e6 / state.iterations());
  state.counters["ratio"] = benchmark::Counter(floor > 0 ? task / floor : 0);
  Finish(state, bytes.size());
}
BENCHMARK(BM_WriteTaskAgainstFloor)->Arg(100)->Arg(2000)->UseManualTime()->Unit(benchmark::kMicrosecond);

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

// Init and its floor (a raw read and a parse into a tree of the same file) taken turn about, as above.
void BM_InitAgainstFloor(benchmark::State& state) {
  Fresh(static_cast<int>(state.range(0)));
  std::string path = Folder() + "/files/saved_data.json";
  double init = 0, floor = 0;
  for (auto _ : state) {
    engine::TaskPool::WaitIdle();
    auto start = std::chrono::steady_clock::now();
    size_t bytes = static_cast<size_t>(engine::Files::Size(path));
    std::string raw(bytes, '\0');
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::read(fd, raw.data(), bytes) != static_cast<ssize_t>(bytes)) state.SkipWithError("the raw read failed");
    ::close(fd);
    benchmark::DoNotOptimize(nlohmann::json::parse(raw));
    floor += Seconds(start);
    start = std::chrono::steady_clock::now();
    SavedData::Init();
    double t = Seconds(start);
    init += t;
    state.SetIterationTime(t);
  }
  state.counters["floor_us"] = benchmark::Counter(floor * 1e6 / state.iterations());
  state.counters["ratio"] = benchmark::Counter(floor > 0 ? init / floor : 0);
  Finish(state, FileBytes());
}
BENCHMARK(BM_InitAgainstFloor)->Arg(100)->Arg(2000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Init's read of the file alone: the engine's read and the one-pass reader of the record (against
// BM_InitFloor).
void BM_ReadRecord(benchmark::State& state) {
  Fresh(static_cast<int>(state.range(0)));
  std::string path = Folder() + "/files/saved_data.json";
  for (auto _ : state) {
    std::string text, error;
    Pipwick::SavedDataParserPairs record;
    if (!engine::Files::ReadText(path, text) || !Pipwick::SavedDataParserPairs::FromJson(text, record, error))
      state.SkipWithError("the file did not read");
    benchmark::DoNotOptimize(record);
  }
  Finish(state, FileBytes());
}
BENCHMARK(BM_ReadRecord)->Arg(100)->Arg(2000)->Unit(benchmark::kMicrosecond);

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
