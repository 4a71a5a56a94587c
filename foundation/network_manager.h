#pragma once

#include <string>

#include "engine/game_object.h"
#include "engine/routine.h"

namespace Pipwick {

/// A debug uploader against the maker's event-insert endpoint: sends a test report or the whole save file.
/// Nothing in the game calls it; a developer adds it to a scene.
class NetworkManager : public engine::Component {
 public:
  /// The last one created, or null.
  static NetworkManager* instance();
  /// The endpoint with this application's bundle id ("...?title=test&bundle_id=<id>").
  std::string ERROR_LOG_URI;

  void Awake() override;
  /// One GET with `param1` = parameter, `param2` = "message" and `event_data` = message; not awaited.
  void SendError(const std::string& parameter, const std::string& message);
  /// Posts the main save file as the form field "event_data" named "filedata"; logs "Finished Uploading
  /// JSON" when the request ends, or the request's error as an error.
  void UploadSavedData();

 private:
  engine::Routine Upload();
};

}  // namespace Pipwick
