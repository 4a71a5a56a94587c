#pragma once

#include <functional>
#include <string>

#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/graphic.h"

namespace Pipwick {

/// Measures the average frame rate of one location of the game for 10 s, once per installation and
/// location, and reports it as a Google Analytics "FPS" event; while the developer console is open it shows
/// the result on screen instead (and saves nothing, so it can be measured again). The scene data places it
/// (content values "autoStart", "locationName"); one live tracker at a time.
class SceneFPSTracker : public engine::Component {
 public:
  static constexpr double DEFAULT_DELAY = 5.0;
  static constexpr double DEFAULT_MEASURE_DURATION = 10.0;
  static constexpr double DEFAULT_TEXT_SHOW_DURATION = 10.0;
  static constexpr const char* DEFAULT_CATEGORY = "FPS";

  static SceneFPSTracker* instance();

  bool autoStart = true;
  /// "default" (any case, trimmed) names the active scene.
  std::string locationName = "default";
  int framesElapsed = 0;
  float measureTime = 0;
  bool measuringInProgress = false;
  /// The on-screen text ("Text" under the overlay canvas "FPS measure container"), made on first use.
  engine::Ref<engine::Text> debugText;

  /// Whether the developer console is open. The console installs the answer; without one it is closed.
  static void SetConsoleOpenQuery(std::function<bool()> query);

  /// Begins a measurement after `DEFAULT_DELAY` seconds of game time, or after `delay`; the third form
  /// also names the location.
  void StartMeasuring();
  void StartMeasuring(double delay);
  void StartMeasuring(double delay, const std::string& location);
  /// Ends a running measurement, reporting it first when `shouldTrack`.
  void StopMeasuring(bool shouldTrack);

  /// The location measured: `locationName`, or the active scene's name for "default".
  std::string Location() const;
  /// Location + " (Android)"; its saved key is "tracked FPS_" + this.
  std::string TrackingName() const;

  void Load(const engine::Values& values) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void BeginMeasuring();
  void Report();
  void ResetMeasure();
  void ShowDebugText(const std::string& text);
};

}  // namespace Pipwick
