#pragma once

#include <string>

#include "engine/event.h"

namespace platform {

/// The operating system's app links: the link that started the application, and an event for each link
/// that opens the running application. The host sets the launch link (--link URL); tests set it and open
/// links.
class AppLinks {
 public:
  /// The link that started the application; empty when it was started without one.
  static const std::string& absoluteURL();
  static void SetLaunchLink(const std::string& url);

  /// Raised on the main thread for each link opened while the application runs.
  static engine::Event<const std::string&>& deepLinkActivated();
  /// The system opens the running application with a link (from any thread): the link becomes
  /// `absoluteURL` and the event is raised on the main thread on a later frame.
  static void Open(const std::string& url);
};

}  // namespace platform
