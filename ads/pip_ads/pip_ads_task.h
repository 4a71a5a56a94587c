#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Pipwick {

/// The pending result of one of the own ad client's asynchronous operations. It is finished once, with a
/// result or a failure; continuations run on the thread that finishes it (the main thread), in the order
/// they were added, and at once when it has already finished. Main thread only.
template <class T>
class PipAdsTask {
 public:
  using Continuation = std::function<void(const PipAdsTask&)>;

  bool IsDone() const { return done_; }
  bool IsFaulted() const { return faulted_; }
  /// The result; the type's empty value until done or when faulted.
  const T& Result() const { return result_; }
  /// The failure's message when faulted.
  const std::string& Error() const { return error_; }

  void ContinueWith(Continuation fn) {
    if (done_) {
      fn(*this);
    } else {
      continuations_.push_back(std::move(fn));
    }
  }

  void SetResult(T result) {
    if (done_) return;
    result_ = std::move(result);
    Finish();
  }
  void SetError(std::string error) {
    if (done_) return;
    faulted_ = true;
    error_ = std::move(error);
    Finish();
  }

 private:
  void Finish() {
    done_ = true;
    auto continuations = std::move(continuations_);
    continuations_.clear();
    for (auto& fn : continuations) fn(*this);
  }

  bool done_ = false;
  bool faulted_ = false;
  T result_{};
  std::string error_;
  std::vector<Continuation> continuations_;
};

template <class T>
using PipAdsTaskHandle = std::shared_ptr<PipAdsTask<T>>;

}  // namespace Pipwick
