#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/routine.h"

namespace engine {

/// The result of an operation that finishes on a later frame: pending until its producer sets a value or
/// an error, once. Main thread only. A routine waits for it with `co_await WaitFor(result)`.
///
///   engine::Pending<int> result = Service::Count();
///   co_await engine::WaitFor(result);
///   if (!result->IsFaulted()) Use(result->Value());
template <class T>
class AsyncResult {
 public:
  static std::shared_ptr<AsyncResult> Make() { return std::make_shared<AsyncResult>(); }
  /// A result that is done from the start.
  static std::shared_ptr<AsyncResult> FromValue(T value) {
    auto result = Make();
    result->SetValue(std::move(value));
    return result;
  }
  static std::shared_ptr<AsyncResult> FromError(std::string error) {
    auto result = Make();
    result->SetError(std::move(error));
    return result;
  }

  bool IsDone() const { return done_; }
  /// Done with an error instead of a value; the value is then the type's default.
  bool IsFaulted() const { return faulted_; }
  const std::string& Error() const { return error_; }
  const T& Value() const { return value_; }

  /// The first of `SetValue` and `SetError` ends the result; later calls change nothing.
  void SetValue(T value) {
    if (done_) return;
    value_ = std::move(value);
    done_ = true;
  }
  void SetError(std::string error) {
    if (done_) return;
    error_ = std::move(error);
    faulted_ = true;
    done_ = true;
  }

 private:
  T value_{};
  std::string error_;
  bool done_ = false;
  bool faulted_ = false;
};

template <class T>
using Pending = std::shared_ptr<AsyncResult<T>>;

/// The wait of a routine for a pending result (a null result counts as done).
template <class T>
WaitUntil WaitFor(const Pending<T>& result) {
  return WaitUntil([result] { return !result || result->IsDone(); });
}

}  // namespace engine
