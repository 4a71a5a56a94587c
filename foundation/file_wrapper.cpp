/*
 * Runs file operations on the task pool, one at a time for each path, and delivers their answers
 * through coroutines on a scene object. Submit wraps a request in a shared FileTask; Track
 * enqueues it and polls its done flag once a frame, then calls the callback. On the worker side,
 * TaskEnded starts the next task of the same path. The lock guards the queues, while the done flag
 * hands the result from worker to coroutine.
 */
#include "foundation/file_wrapper.h"

#include <deque>
#include <exception>
#include <filesystem>
#include <map>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/process_state.h"
#include "engine/ref.h"

namespace Pipwick {
namespace {

using TaskQueue = std::deque<std::shared_ptr<void>>;

struct State {
  engine::Monitor lock;  // guards `pending_operations`
  // Path text as the caller gave it -> that path's operations; the head is the one running.
  std::map<std::string, TaskQueue> pending_operations;
  engine::Ref<FileWrapper> instance;
};

State& S() {
  static State s;
  return s;
}

engine::ProcessState::Registrar reset("Pipwick::FileWrapper", [] {
  // Waiting must come before taking the lock: a worker needs that lock in TaskEnded to finish, and
  // would never get it.
  engine::TaskPool::WaitIdle();
  engine::MonitorLock lock(S().lock);
  S().pending_operations.clear();
  S().instance = nullptr;
});

// The folder a write or append needs; a missing folder is an error, as it is for the platform's file API.
bool FolderExists(const std::string& path) {
  auto parent = std::filesystem::path(path).parent_path();
  // A bare file name has no parent and passes without a folder check.
  return parent.empty() || engine::Files::DirectoryExists(parent.string());
}

void ReadWork(FileData& d) {
  if (!engine::Files::Exists(d.path)) {
    // On failure contents holds the error text instead of file data. Track hands readers an empty
    // string in that case, so the text does not reach the callback.
    d.contents = "File not found";
    d.code = FileTaskCode::FileNotFound;
    return;
  }
  std::string text;
  if (!engine::Files::ReadText(d.path, text)) {
    d.contents = "Could not read the file '" + d.path + "'.";
    d.code = FileTaskCode::Error;
    return;
  }
  d.contents = std::move(text);
  d.code = FileTaskCode::Success;
}

void WriteWork(FileData& d) {
  if (!FolderExists(d.path)) {
    d.contents = "Could not find a part of the path '" + d.path + "'.";
    d.code = FileTaskCode::Error;
    return;
  }
  if (!engine::Files::AtomicReplace(d.path, d.contents)) {
    d.contents = "Could not write the file '" + d.path + "'.";
    d.code = FileTaskCode::Error;
    return;
  }
  d.code = FileTaskCode::Success;
}

void AppendWork(FileData& d) {
  if (!FolderExists(d.path) || !engine::Files::AppendText(d.path, d.contents)) {
    d.contents = "Could not append to the file '" + d.path + "'.";
    d.code = FileTaskCode::Error;
    return;
  }
  d.code = FileTaskCode::Success;
}

}  // namespace

FileWrapper* FileWrapper::instance() { return S().instance.get(); }

FileWrapper* FileWrapper::EnsureInstance() {
  if (FileWrapper* existing = instance()) return existing;
  engine::GameObject::Create("FileWrapper")->AddComponent<FileWrapper>();
  // Read back from the state because Awake is what registers the component; callers must still
  // check for null.
  return instance();
}

void FileWrapper::Awake() {
  FileWrapper* current = instance();
  // The first instance wins and a duplicate removes its own object.
  if (current && current != this) {
    engine::DestroyImmediate(gameObject());
    return;
  }
  S().instance = this;
  engine::DontDestroyOnLoad(gameObject());
}

void FileWrapper::OnDestroy() {
  // The comparison keeps a duplicate's destruction from unregistering the real instance.
  if (instance() == this) S().instance = nullptr;
}

void FileWrapper::ReadFileAsync(const std::string& path, OnFileReadCallback read_callback) {
  if (path.empty()) {
    // An empty path is answered inside the call itself, before any task exists, whereas a queued
    // request is answered a frame later at the earliest.
    if (read_callback) read_callback(FileTaskCode::FileNotFound, "");
    return;
  }
  Submit(FileData(path, std::move(read_callback)), ReadWork);
}

void FileWrapper::WriteFileAsync(const std::string& path, const std::string& contents,
                                 OnFileSavedCallback write_callback) {
  if (path.empty()) {
    if (write_callback) write_callback(FileTaskCode::FileNotFound);
    return;
  }
  Submit(FileData(path, contents, std::move(write_callback)), WriteWork);
}

void FileWrapper::AppendFileAsync(const std::string& path, const std::string& contents,
                                  OnFileSavedCallback write_callback) {
  if (path.empty()) {
    if (write_callback) write_callback(FileTaskCode::FileNotFound);
    return;
  }
  Submit(FileData(path, contents, std::move(write_callback)), AppendWork);
}

int FileWrapper::PendingPathCount() {
  engine::MonitorLock lock(S().lock);
  // Counts paths, not operations: three writes waiting on one path give 1.
  return static_cast<int>(S().pending_operations.size());
}

bool FileWrapper::Launch(engine::Routine routine) {
  FileWrapper* self = EnsureInstance();
  if (!self || !self->gameObject()->activeInHierarchy()) {
    engine::Log::Error("FileWrapper: no active instance to run file tasks on");
    return false;
  }
  // The routine may end inside this call (an answer given at once), so its handle says nothing here.
  self->StartCoroutine(std::move(routine));
  return true;
}

void FileWrapper::Submit(FileData data, std::function<void(FileData&)> work) {
  auto task = std::make_shared<FileTask>(std::move(data));
  task->work = std::move(work);
  FileWrapper* self = EnsureInstance();
  if (!self || !Launch(self->Track(task))) {
    // Without the instance no answer could reach the main thread; say so at once rather than never.
    if (task->data.read_callback) task->data.read_callback(FileTaskCode::Error, "");
    if (task->data.write_callback) task->data.write_callback(FileTaskCode::Error);
  }
}

engine::Routine FileWrapper::Track(std::shared_ptr<FileTask> task) {
  Enqueue(task);
  // The loop waits before its first test, so the callback comes at least one frame after
  // enqueueing even when the work is already done. The acquire load pairs with the release store
  // in TaskEnded, which makes the worker's code and contents visible here.
  do {
    co_await engine::NextFrame{};
  } while (!task->done.load(std::memory_order_acquire));
  FileData& d = task->data;
  if (d.read_callback) {
    d.read_callback(d.code, d.code == FileTaskCode::Success ? d.contents : std::string());
  } else if (d.write_callback) {
    d.write_callback(d.code);
  }
}

void FileWrapper::Enqueue(const std::shared_ptr<FileTask>& task) {
  bool start = false;
  {
    engine::MonitorLock lock(S().lock);
    TaskQueue& queue = S().pending_operations[task->data.path];
    queue.push_back(task);
    // The running task stays at the head of its queue, so a size of 1 means the path was idle and
    // this caller must start it. With three writes to one path, the first starts here and the
    // others are started by TaskEnded in turn.
    start = queue.size() == 1;
  }
  if (start) StartTask(task);
}

void FileWrapper::StartTask(const std::shared_ptr<FileTask>& task) {
  engine::TaskPool::Run([task] {
    // An exception must not skip TaskEnded: the path's queue would stall and Track would wait
    // forever.
    try {
      task->work(task->data);
    } catch (const std::exception& e) {
      task->data.code = FileTaskCode::Error;
      task->data.contents = e.what();
    } catch (...) {
      task->data.code = FileTaskCode::Error;
      task->data.contents = "unknown failure";
    }
    TaskEnded(task);
  });
}

void FileWrapper::TaskEnded(const std::shared_ptr<FileTask>& task) {
  std::shared_ptr<FileTask> next;
  {
    engine::MonitorLock lock(S().lock);
    auto it = S().pending_operations.find(task->data.path);
    if (it != S().pending_operations.end()) {
      // The head is the task that has just ended, since a path runs one task at a time.
      if (!it->second.empty()) it->second.pop_front();
      if (it->second.empty()) {
        S().pending_operations.erase(it);
      } else {
        // The queue stores untyped pointers; the cast holds because Enqueue pushes nothing but
        // FileTask.
        next = std::static_pointer_cast<FileTask>(it->second.front());
      }
    }
  }
  // The queue moves on before the result is published, so a path has an entry only while it has work.
  task->done.store(true, std::memory_order_release);
  // Started after the lock is released, and after done is set, so the finished task's answer does
  // not wait for the next one's work.
  if (next) StartTask(next);
}

}  // namespace Pipwick
