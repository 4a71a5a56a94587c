/*
 * Defines the record that carries one library message to the client's subscribers, and the list
 * that ties event names to ids. The client expands PIP_ADS_EVENTS with its own macros to declare
 * an event and a receiver for each entry, so the two sets can't drift apart. An added event needs
 * an enum value, a list entry and a registration of its receiver name with the library.
 */
#pragma once

#include <string>
#include <utility>

namespace Pipwick {

/// One message of the own ad library: which event it reports and its text exactly as received.
class PipAdsEvent {
 public:
  // The values run without gaps from 0 to 33. The three video-like groups share one layout of
  // seven: with bases 6, 13 and 20, closed is base + 2 (8, 15, 22) and clicked is base + 4 (10,
  // 17, 24). The static interstitial group has no completed event and puts clicked before closed.
  enum class eventId {
    INTERSTITIAL_LOADED = 0,
    INTERSTITIAL_OPENED = 1,
    INTERSTITIAL_CLICKED = 2,
    INTERSTITIAL_CLOSED = 3,
    INTERSTITIAL_NOFILL = 4,
    INTERSTITIAL_ERROR = 5,
    INTERSTITIAL_VIDEO_LOADED = 6,
    INTERSTITIAL_VIDEO_OPENED = 7,
    INTERSTITIAL_VIDEO_CLOSED = 8,
    INTERSTITIAL_VIDEO_COMPLETED = 9,
    INTERSTITIAL_VIDEO_CLICKED = 10,
    INTERSTITIAL_VIDEO_NOFILL = 11,
    INTERSTITIAL_VIDEO_ERROR = 12,
    REWARDED_VIDEO_LOADED = 13,
    REWARDED_VIDEO_OPENED = 14,
    REWARDED_VIDEO_CLOSED = 15,
    REWARDED_VIDEO_COMPLETED = 16,
    REWARDED_VIDEO_CLICKED = 17,
    REWARDED_VIDEO_NOFILL = 18,
    REWARDED_VIDEO_ERROR = 19,
    PLAYABLE_LOADED = 20,
    PLAYABLE_OPENED = 21,
    PLAYABLE_CLOSED = 22,
    PLAYABLE_COMPLETED = 23,
    PLAYABLE_CLICKED = 24,
    PLAYABLE_NOFILL = 25,
    PLAYABLE_ERROR = 26,
    PANEL_LOADED = 27,
    PANEL_SHOW = 28,
    PANEL_CLICK = 29,
    PANEL_NOFILL = 30,
    PANEL_ERROR = 31,
    PODUCTION_APP_ID_REQUEST = 32,
    // The list macro skips id 32, so this event is its 33rd entry, at zero-based position 32, but
    // has id 33. A position in the list therefore can't stand in for an id.
    CONVERSION_MODEL_UPDATE = 33,
  };
  // The highest id plus one, 33 + 1 = 34, so a table indexed by id has room for each value. It has
  // to grow with the enum, since nothing derives it from there.
  static constexpr int EVENT_ID_COUNT = 34;

  // Takes the text by value and moves it in, so a caller that passes a temporary avoids a copy.
  PipAdsEvent(eventId _id, std::string _data) : id(_id), data(std::move(_data)) {}

  eventId id;
  // Kept without parsing or checking, so it may be empty; a subscriber must interpret it according
  // to id.
  std::string data;
};

}  // namespace Pipwick

/// The library's events as the client raises them, in event-id order: X(event name, event id). Each event's
/// receiver is the event name + "Callback". The production-app-id request (id 32) has no receiver.
#define PIP_ADS_EVENTS(X)                                              \
  X(OnInterstitialLoaded, INTERSTITIAL_LOADED)                         \
  X(OnInterstitialOpened, INTERSTITIAL_OPENED)                         \
  X(OnInterstitialClicked, INTERSTITIAL_CLICKED)                       \
  X(OnInterstitialClosed, INTERSTITIAL_CLOSED)                         \
  X(OnInterstitialNoFill, INTERSTITIAL_NOFILL)                         \
  X(OnInterstitialError, INTERSTITIAL_ERROR)                           \
  X(OnInterstitialVideoLoaded, INTERSTITIAL_VIDEO_LOADED)              \
  X(OnInterstitialVideoOpened, INTERSTITIAL_VIDEO_OPENED)              \
  X(OnInterstitialVideoClosed, INTERSTITIAL_VIDEO_CLOSED)              \
  X(OnInterstitialVideoCompleted, INTERSTITIAL_VIDEO_COMPLETED)        \
  X(OnInterstitialVideoClicked, INTERSTITIAL_VIDEO_CLICKED)            \
  X(OnInterstitialVideoNoFill, INTERSTITIAL_VIDEO_NOFILL)              \
  X(OnInterstitialVideoError, INTERSTITIAL_VIDEO_ERROR)                \
  X(OnRewardedVideoLoaded, REWARDED_VIDEO_LOADED)                      \
  X(OnRewardedVideoOpened, REWARDED_VIDEO_OPENED)                      \
  X(OnRewardedVideoClosed, REWARDED_VIDEO_CLOSED)                      \
  X(OnRewardedVideoCompleted, REWARDED_VIDEO_COMPLETED)                \
  X(OnRewardedVideoClicked, REWARDED_VIDEO_CLICKED)                    \
  X(OnRewardedVideoNoFill, REWARDED_VIDEO_NOFILL)                      \
  X(OnRewardedVideoError, REWARDED_VIDEO_ERROR)                        \
  X(OnPlayableLoaded, PLAYABLE_LOADED)                                 \
  X(OnPlayableOpened, PLAYABLE_OPENED)                                 \
  X(OnPlayableClosed, PLAYABLE_CLOSED)                                 \
  X(OnPlayableCompleted, PLAYABLE_COMPLETED)                           \
  X(OnPlayableClicked, PLAYABLE_CLICKED)                               \
  X(OnPlayableNoFill, PLAYABLE_NOFILL)                                 \
  X(OnPlayableError, PLAYABLE_ERROR)                                   \
  X(OnPanelLoaded, PANEL_LOADED)                                       \
  X(OnPanelShow, PANEL_SHOW)                                           \
  X(OnPanelClick, PANEL_CLICK)                                         \
  X(OnPanelNoFill, PANEL_NOFILL)                                       \
  X(OnPanelError, PANEL_ERROR)                                         \
  X(OnConversionModelUpdate, CONVERSION_MODEL_UPDATE)
