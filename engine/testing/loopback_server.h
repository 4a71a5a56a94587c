#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <httplib.h>

namespace engine::testing {

/// A real HTTP server on 127.0.0.1 and a free port, for tests of the web layer over a real socket. Routes
/// are set on `server()` before `Start`; the server runs on a thread of its own until destroyed.
class LoopbackServer {
 public:
  LoopbackServer() = default;
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  httplib::Server& server() { return server_; }
  /// Binds and starts listening; false when no port could be bound.
  bool Start();
  /// "http://127.0.0.1:<port>"
  std::string BaseUrl() const;
  int port() const { return port_; }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = -1;
};

/// Runs engine frames of 1/64 s until `done` is true, giving the network a moment between frames; false
/// when `done` is still false after `wallSeconds` of real time.
bool PumpFramesUntil(const std::function<bool()>& done, double wallSeconds = 10);

}  // namespace engine::testing
