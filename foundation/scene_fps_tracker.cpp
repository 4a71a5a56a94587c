/*
 * Counts frames over a fixed stretch of time and turns them into one average per location. A start
 * request schedules BeginMeasuring, which gives up if the location's key is already saved and
 * otherwise clears the counters; Update then adds up frames and time until the duration is
 * reached. Report must run before ResetMeasure, since it divides those counters. It either shows
 * the result on screen or sends an event and saves the key that blocks later runs. The live
 * instance and the console query are kept in one process-wide state.
 */
#include "foundation/scene_fps_tracker.h"

#include <algorithm>
#include <cctype>

#include "engine/content.h"
#include "engine/device.h"
#include "engine/log.h"
#include "engine/process_state.h"
#include "engine/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "foundation/fps_tracker.h"
#include "foundation/google_analytics.h"
#include "foundation/saved_data.h"
#include "foundation/time_utils.h"

namespace Pipwick {
namespace {

struct TrackerState {
  engine::Ref<SceneFPSTracker> instance;
  std::function<bool()> consoleOpen;
};
TrackerState& State() {
  static TrackerState s;
  return s;
}
// Replacing the whole state drops both the instance and the console query, so neither carries over
// into the next run.
engine::ProcessState::Registrar reset("Pipwick::SceneFPSTracker", [] { State() = TrackerState{}; });

// The reverse search's `base()` points just past the last non-space character, so the second erase
// removes only the tail: " Default " becomes "default". Text made only of spaces is emptied by the
// first erase, and the second then has nothing to do. The casts to unsigned char are required
// because the cctype functions are undefined for negative values.
std::string TrimLower(std::string text) {
  auto notSpace = [](unsigned char c) { return !std::isspace(c); };
  text.erase(text.begin(), std::find_if(text.begin(), text.end(), notSpace));
  text.erase(std::find_if(text.rbegin(), text.rend(), notSpace).base(), text.end());
  for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The query is tested first because calling an empty `std::function` throws.
bool ConsoleOpen() { return State().consoleOpen && State().consoleOpen(); }

}  // namespace

SceneFPSTracker* SceneFPSTracker::instance() { return State().instance.get(); }
void SceneFPSTracker::SetConsoleOpenQuery(std::function<bool()> query) { State().consoleOpen = std::move(query); }

void SceneFPSTracker::Load(const engine::Values& values) {
  values.Get("autoStart", autoStart);
  values.Get("locationName", locationName);
}

// The first tracker to wake stays registered. A later one destroys only its own component and
// leaves its game object in place.
void SceneFPSTracker::Awake() {
  if (State().instance && State().instance.get() != this) {
    engine::Log::Warning("Found another SceneFPSTracker instance, destroying this script...");
    engine::Destroy(this);
    return;
  }
  State().instance = this;
}

// A rejected duplicate also passes through here, and must not clear the registration of the
// tracker that stays.
void SceneFPSTracker::OnDestroy() {
  if (State().instance.get() == this) State().instance = nullptr;
}

void SceneFPSTracker::Start() {
  if (autoStart) StartMeasuring();
}

void SceneFPSTracker::StartMeasuring() { StartMeasuring(DEFAULT_DELAY); }

void SceneFPSTracker::StartMeasuring(double delay) { Invoke("BeginMeasuring", [this] { BeginMeasuring(); }, delay); }

void SceneFPSTracker::StartMeasuring(double delay, const std::string& location) {
  locationName = location;
  StartMeasuring(delay);
}

// Trimming and lower-casing serve only the comparison; any other name is returned exactly as
// configured. The scene name is looked up on each call.
std::string SceneFPSTracker::Location() const {
  if (TrimLower(locationName) == "default") return engine::SceneManager::GetActiveScene().name();
  return locationName;
}

std::string SceneFPSTracker::TrackingName() const { return Location() + " (" + engine::Application::platform() + ")"; }

// Checking the key here avoids a whole measurement whose result could not be sent. The check
// applies with the console open as well.
void SceneFPSTracker::BeginMeasuring() {
  const std::string location = Location();
  if (SavedData::HasKey("tracked FPS_" + TrackingName())) {
    engine::Log::Info("FPS already tracked in '" + location + "'");
    return;
  }
  engine::Log::Info("Started measuring FPS for '" + location + "'");
  framesElapsed = 0;
  measureTime = 0;
  measuringInProgress = true;
}

void SceneFPSTracker::Update() {
  if (!measuringInProgress) return;
  // The test comes before the counting, so the report is made on the frame after the duration is
  // reached, and that frame is not counted. At a steady 64 frames a second, 640 frames fill the 10
  // s and the next Update reports.
  if (measureTime >= DEFAULT_MEASURE_DURATION) {
    Report();
    ResetMeasure();
    return;
  }
  framesElapsed++;
  measureTime += TimeUtils::capped_unscaled_delta_time();
}

void SceneFPSTracker::StopMeasuring(bool shouldTrack) {
  if (!measuringInProgress) return;
  if (shouldTrack) Report();
  ResetMeasure();
}

void SceneFPSTracker::ResetMeasure() {
  measuringInProgress = false;
  framesElapsed = 0;
  measureTime = 0;
}

void SceneFPSTracker::Report() {
  const std::string location = Location();
  // The divisor is the time actually added up, not the nominal duration, so a measurement stopped
  // early still gives a true rate: 128 frames in 2 s make 64. With no time measured the average is
  // 0 instead of a division by zero.
  const int average = static_cast<int>(
      FPSTracker::RoundHalfEven(measureTime > 0 ? framesElapsed / static_cast<double>(measureTime) : 0));
  // This branch returns before the key is touched, which is what lets the same location be
  // measured again.
  if (ConsoleOpen()) {
    const std::string text = "'" + location + "' average FPS: " + std::to_string(average) +
                             ". Measure duration: " + std::to_string(static_cast<int>(DEFAULT_MEASURE_DURATION)) +
                             "s.";
    ShowDebugText(text);
    engine::Log::Info(text);
    return;
  }
  const std::string key = "tracked FPS_" + TrackingName();
  // BeginMeasuring has already tested for a key; this second test keeps one that appeared during
  // the measurement from leading to another event.
  if (SavedData::HasKey(key)) {
    engine::Log::Info("FPS already tracked in '" + location + "'. This should never happen.");
    return;
  }
  GoogleAnalytics::TrackEvent(DEFAULT_CATEGORY, TrackingName(), std::to_string(average), average);
  // Both checks ask only whether the key exists, so the stored value itself does not matter to
  // them.
  SavedData::SetInt(key, 1);
  engine::Log::Info("FPS tracked successfully for '" + location + "'");
}

void SceneFPSTracker::ShowDebugText(const std::string& text) {
  // The canvas and label are built once; later results reuse them and only change the text and
  // switch the label back on.
  if (!debugText) {
    auto* container = engine::GameObject::Create("FPS measure container");
    auto* canvas = container->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 32767;  // over everything
    auto* label = engine::GameObject::Create("Text");
    label->transform()->SetParent(container->transform(), false);
    auto* rect = label->AddComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = {1, 1};  // the top-right corner
    // Both anchors sit in the corner, so the offset is counted from there: 230 to the left and 200
    // down.
    rect->anchoredPosition = {-230, -200};
    auto* shown = label->AddComponent<engine::Text>();
    shown->fontSize = 30;
    shown->raycastTarget = false;
    debugText = shown;
  }
  debugText->text = text;
  debugText->gameObject()->SetActive(true);
  // Without this, the timer of an earlier result would hide a newer one too soon: with texts shown
  // at 0 s and 6 s, the first timer would end the second text after 4 s.
  CancelInvoke("HideDebugText");
  Invoke("HideDebugText", [this] {
    if (debugText) debugText->gameObject()->SetActive(false);
  }, DEFAULT_TEXT_SHOW_DURATION);
}

}  // namespace Pipwick
