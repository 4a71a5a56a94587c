#pragma once

#include "foundation/fps_tracker.h"

namespace Pipwick {

/// Connects the analytics clients to the SDK root and the save store: the root starts and steps Google
/// Analytics and the frame-rate statistics at their places in its start-up and frame step, sends the page
/// view "Loader", and the save store's reports for Firebase Analytics wait until Firebase is ready.
/// Called when the foundation's components register (after every fresh process state).
void RegisterAnalyticsServices();

/// The root's frame-rate statistics; null until the root has started them.
FPSTracker* RootFpsTracker();

}  // namespace Pipwick
