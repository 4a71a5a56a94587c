/*
 * Lets tests build scenes that contain the foundation's components, read files back from the
 * test's data folder and catch event traffic in memory. A test calls InstallSink, runs the code
 * that sends events, then inspects the recorded requests. Files written by queued tasks need
 * WaitForWrites before Read.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/tasks.h"
#include "engine/testing/engine_fixture.h"
#include "foundation/event_insert_sink.h"
#include "foundation/foundation_components.h"

namespace Pipwick::testing {

/// Keeps what would have gone to the event-insert endpoint.
class RecordingSink : public EventInsertSink {
 public:
  void Get(const std::string& url) override { gets.push_back(url); }
  void PostFile(const std::string& url, const std::string& field, const std::string& fileName,
                std::vector<uint8_t> bytes, std::function<void(const std::string&)> done) override {
    posts.push_back({url, field, fileName, std::move(bytes)});
    // One slot: a second upload replaces the callback of the first. The sink does not call it, so
    // a test ends the upload itself by calling `pending`, with an empty text for success.
    pending = std::move(done);
  }
  struct Post {
    std::string url, field, fileName;
    std::vector<uint8_t> bytes;
  };
  std::vector<std::string> gets;
  std::vector<Post> posts;
  std::function<void(const std::string&)> pending;
};

/// The engine fixture with the foundation's components registered.
class FoundationFixture : public engine::testing::EngineFixture {
 protected:
  void RegisterComponents() override {
    EngineFixture::RegisterComponents();
    RegisterFoundationComponents();
  }
  /// Waits for every queued file write.
  static void WaitForWrites() {
    // The pool goes first, so that whatever its tasks hand to the main thread is already queued
    // when Drain runs.
    engine::TaskPool::WaitIdle();
    engine::MainThread::Drain();
  }
  std::string Path(const std::string& name) const { return DataFolder() + "/" + name; }
  std::string Read(const std::string& name) const {
    std::string text;
    engine::Files::ReadText(Path(name), text);
    return text;
  }
  std::shared_ptr<RecordingSink> InstallSink() {
    auto sink = std::make_shared<RecordingSink>();
    EventInsertSink::Install(sink);
    return sink;
  }
};

}  // namespace Pipwick::testing
