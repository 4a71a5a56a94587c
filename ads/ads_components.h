#pragma once

/// Registers this library with the engine and the SDK root: the ad manager takes its places in the root's
/// start-up, frame step, showing check and pause handler, and the network services register their classes.
void RegisterAdsComponents();
