#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/game_object.h"
#include "engine/json_record.h"
#include "engine/routine.h"
#include "engine/tasks.h"

namespace Pipwick {

enum class FileTaskCode { NotCompleted = 0, Success = 1, FileNotFound = 2, Error = 3 };

using OnFileSavedCallback = std::function<void(FileTaskCode code)>;
using OnFileReadCallback = std::function<void(FileTaskCode code, const std::string& contents)>;

/// One file operation: what to write, or what was read, or the text of the failure.
struct FileData {
  std::string path;
  std::string contents;
  FileTaskCode code = FileTaskCode::NotCompleted;
  OnFileSavedCallback write_callback;
  OnFileReadCallback read_callback;

  FileData(std::string path, std::string contents, OnFileSavedCallback write_callback)
      : path(std::move(path)), contents(std::move(contents)), write_callback(std::move(write_callback)) {}
  FileData(std::string path, OnFileReadCallback read_callback)
      : path(std::move(path)), read_callback(std::move(read_callback)) {}
};

/// Whole-file reads, writes and appends on the thread pool, so the main thread never waits for the disk.
///
/// Operations on one path run one at a time in the order they were asked for; operations on different
/// paths run in parallel. Each result comes back on the main thread, one or more frames after the call,
/// from a routine of the one `FileWrapper` instance (made on first use and kept across scene loads when no
/// scene brings one). An empty path answers at once, before the call returns: `FileNotFound`.
///
/// Writes replace the file atomically: the new text is written beside it and renamed over it, so the file
/// holds either its old or its new text, never a part. Failures never escape: they answer `Error` (or
/// `FileNotFound` for a missing file on read). Callers must not change the same file by other means while
/// one of its operations is queued. Call from the main thread.
class FileWrapper : public engine::Component {
 public:
  /// The instance, or null when none exists.
  static FileWrapper* instance();
  /// The instance, made on a kept-across-loads object "FileWrapper" when none exists.
  static FileWrapper* EnsureInstance();

  /// The callback gets (`Success`, the whole text), (`FileNotFound`, "") or (`Error`, "").
  static void ReadFileAsync(const std::string& path, OnFileReadCallback read_callback);
  /// Replaces the file with `contents` (UTF-8, no byte-order mark); the folder must exist. The callback,
  /// when given, gets `Success` or `Error`.
  static void WriteFileAsync(const std::string& path, const std::string& contents,
                             OnFileSavedCallback write_callback = nullptr);
  /// Appends `contents` to the file, creating it when missing; the folder must exist.
  static void AppendFileAsync(const std::string& path, const std::string& contents,
                              OnFileSavedCallback write_callback = nullptr);

  /// Writes the record's JSON text to the path. The callback gets the write's code, or `Error` when the
  /// record gives no text.
  template <engine::json::Record T>
  static void Serialize(const std::string& path, const T& record, std::function<void(FileTaskCode)> callback);
  /// Reads the path and parses it as a `T`. The callback gets the record, or nothing on any failure.
  template <engine::json::Record T>
  static void Deserialize(const std::string& path, std::function<void(std::optional<T>)> callback);

  /// Paths that have a queued or running operation.
  static int PendingPathCount();

  void Awake() override;
  void OnDestroy() override;

 private:
  struct FileTask {
    explicit FileTask(FileData d) : data(std::move(d)) {}
    FileData data;
    std::function<void(FileData&)> work;
    std::atomic<bool> done{false};
  };
  static void Submit(FileData data, std::function<void(FileData&)> work);
  static void Enqueue(const std::shared_ptr<FileTask>& task);
  static void StartTask(const std::shared_ptr<FileTask>& task);
  static void TaskEnded(const std::shared_ptr<FileTask>& task);
  engine::Routine Track(std::shared_ptr<FileTask> task);

  template <class T>
  engine::Routine SerializeRoutine(std::string path, T record, std::function<void(FileTaskCode)> callback);
  template <class T>
  engine::Routine DeserializeRoutine(std::string path, std::function<void(std::optional<T>)> callback);
  /// Starts `routine` on the instance; false (with a log line) when it cannot run.
  static bool Launch(engine::Routine routine);
};

template <engine::json::Record T>
void FileWrapper::Serialize(const std::string& path, const T& record, std::function<void(FileTaskCode)> callback) {
  FileWrapper* self = EnsureInstance();
  if (!self || !Launch(self->SerializeRoutine<T>(path, record, callback))) {
    if (callback) callback(FileTaskCode::Error);
  }
}

template <engine::json::Record T>
void FileWrapper::Deserialize(const std::string& path, std::function<void(std::optional<T>)> callback) {
  FileWrapper* self = EnsureInstance();
  if (!self || !Launch(self->DeserializeRoutine<T>(path, callback))) {
    if (callback) callback(std::nullopt);
  }
}

template <class T>
engine::Routine FileWrapper::SerializeRoutine(std::string path, T record, std::function<void(FileTaskCode)> callback) {
  auto text = std::make_shared<std::string>();
  engine::TaskHandle task = engine::TaskPool::Run([text, record = std::move(record)] {
    try {
      *text = engine::json::ToText(record);
    } catch (...) {
      text->clear();
    }
  });
  co_await engine::WaitForTask{task};
  if (text->empty()) {
    if (callback) callback(FileTaskCode::Error);
    co_return;
  }
  WriteFileAsync(path, *text, [callback](FileTaskCode code) {
    if (callback) callback(code);
  });
}

template <class T>
engine::Routine FileWrapper::DeserializeRoutine(std::string path, std::function<void(std::optional<T>)> callback) {
  struct Answer {
    bool arrived = false;
    FileTaskCode code = FileTaskCode::NotCompleted;
    std::string text;
  };
  auto answer = std::make_shared<Answer>();
  ReadFileAsync(path, [answer](FileTaskCode code, const std::string& text) {
    answer->arrived = true;
    answer->code = code;
    answer->text = text;
  });
  while (!answer->arrived) co_await engine::NextFrame{};
  if (answer->code != FileTaskCode::Success) {
    if (callback) callback(std::nullopt);
    co_return;
  }
  auto result = std::make_shared<std::optional<T>>();
  engine::TaskHandle task = engine::TaskPool::Run([answer, result] {
    try {
      T record{};
      if (engine::json::FromText(answer->text, record)) *result = std::move(record);
    } catch (...) {
      result->reset();
    }
  });
  co_await engine::WaitForTask{task};
  if (callback) callback(*result);
}

}  // namespace Pipwick
