#pragma once

#include "foundation/fps_tracker.h"

namespace Pipwick {

/// Connects the analytics clients to the SDK root, the app configuration and the save store: the root
/// starts and steps Google Analytics and the frame-rate statistics at their places in its start-up and
/// frame step and sends the page view "Loader"; an applied configuration starts the event log and the
/// attribution client, and its source is reported to both analytics clients; the save store's reports for
/// Firebase Analytics wait until Firebase is ready.
/// Called when the foundation's components register (after every fresh process state).
void RegisterAnalyticsServices();

/// The root's frame-rate statistics; null until the root has started them.
FPSTracker* RootFpsTracker();

}  // namespace Pipwick
