#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/texture.h"
#include "engine/testing/loopback_server.h"

namespace accounts_hub::testing {

/// A loopback HTTP server of pictures for the hub's picture tests: each path answers as its `Answer`
/// says, and the server counts the requests per path. Set answers before or while it runs; a slow answer
/// holds its request until the server goes (or 20 s of real time).
class PictureServer {
 public:
  enum class Answer { Picture, NotFound, ServerError, Slow };

  PictureServer() {
    server_.server().Get(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
      Answer answer = Answer::NotFound;
      std::string body;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        ++requests_[req.path];
        auto it = routes_.find(req.path);
        if (it != routes_.end()) {
          answer = it->second.answer;
          body = it->second.body;
        }
      }
      if (answer == Answer::Slow)
        for (int i = 0; i < 20000 && !release_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      res.status = answer == Answer::NotFound ? 404 : answer == Answer::ServerError ? 503 : 200;
      res.set_content(body, "image/png");
    });
  }
  ~PictureServer() { release_ = true; }

  bool Start() { return server_.Start(); }
  /// The address of a path ("/a.png").
  std::string Url(const std::string& path) const { return server_.BaseUrl() + path; }
  /// What a path answers: `body` with 200 for `Picture` and `Slow`, with 404 or 503 for the others.
  void Serve(const std::string& path, const std::string& body, Answer answer = Answer::Picture) {
    std::lock_guard<std::mutex> lock(mutex_);
    routes_[path] = {answer, body};
  }
  void Serve(const std::string& path, const std::vector<uint8_t>& bytes, Answer answer = Answer::Picture) {
    Serve(path, std::string(bytes.begin(), bytes.end()), answer);
  }
  int Requests(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_[path];
  }

  /// A PNG of w × h pixels of one colour.
  static std::vector<uint8_t> Png(int w, int h, engine::Color32 fill = {200, 100, 50, 255}) {
    engine::Texture2D picture(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) picture.SetPixel(x, y, fill);
    return picture.EncodeToPNG();
  }

 private:
  struct Route {
    Answer answer = Answer::NotFound;
    std::string body;
  };
  std::atomic<bool> release_{false};  // declared before the server: it outlives the handler threads
  std::mutex mutex_;
  std::map<std::string, Route> routes_;
  std::map<std::string, int> requests_;
  engine::testing::LoopbackServer server_;
};

}  // namespace accounts_hub::testing
