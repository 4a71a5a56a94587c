#pragma once

namespace platform {

/// How a simulated ad network answers one load request: with an ad, with no ad to offer, or with an error.
///
/// What the simulated ad SDKs share about the phone they run on: an ad SDK works on its own time, so a load
/// request is answered a moment later, and the events it reports reach the game on the main thread at the
/// start of a frame, never inside the call that asked for them. How a full-screen ad goes (its ending and
/// its length) is the show's `AdPlan` (platform/simulated_ad_plan.h), the same for every network, and the
/// ad itself is `SimulatedFullScreenAd` (platform/simulated_full_screen_ad.h).
enum class AdFill { Fill, NoFill, Error };

}  // namespace platform
