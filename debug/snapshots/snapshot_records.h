#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Pipwick {

/// The snapshot server's statuses.
struct ResponseCodes {
  static constexpr const char* STATUS_SUCCESS = "success";
  static constexpr const char* STATUS_FAILED = "failed";
  static constexpr const char* STATUS_UNAUTHENTICATED = "unauthenticated";
};

constexpr const char* CONTENT_TYPE_ZIP = "application/zip";
constexpr const char* CONTENT_TYPE_JSON = "application/json";

// The snapshot server's replies, JSON objects whose keys are the member names. A missing status reads as
// the empty text.

struct BaseResponse {
  std::string status;
  template <class F>
  void Fields(F& f) {
    f("status", status);
  }
};

struct LoginResponse {
  std::string status;
  /// The session id; empty when the reply has none.
  std::string SID;
  template <class F>
  void Fields(F& f) {
    f("status", status);
    f("SID", SID);
  }
};

struct UploadResponse {
  std::string status;
  template <class F>
  void Fields(F& f) {
    f("status", status);
  }
};

/// One snapshot of the server's list.
struct SnapshotFileRecord {
  std::string creation_date;
  std::string name;
  std::string url;
  template <class F>
  void Fields(F& f) {
    f("creation_date", creation_date);
    f("name", name);
    f("url", url);
  }
};

struct GetSnapshotsResponse {
  std::string status;
  std::optional<std::vector<SnapshotFileRecord>> files;
  template <class F>
  void Fields(F& f) {
    f("status", status);
    f("files", files);
  }
};

}  // namespace Pipwick
