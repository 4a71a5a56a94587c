#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

/// The packaged audio mixer: named groups in a tree under "Master", each with a volume in decibels, some
/// of them exposed under a parameter name that game code sets. Sources route to a group by name
/// (`AudioSource::outputAudioMixerGroup`); what a source sounds at is its volume times the linear gain of
/// its group and every group above it. Read from `audio/mixer.json` of the packaged content:
///
///   {"name": "Main", "groups": [{"name": "Master"},
///                               {"name": "Music", "parent": "Master", "volumeParameter": "MusicVolume"}]}
///
/// Process-wide; every group starts at 0 dB in a fresh process.
class AudioMixer {
 public:
  static constexpr float MIN_DB = -80;  // silence
  static constexpr float MAX_DB = 20;

  /// The packaged mixer, read on first use. A missing or broken file leaves a mixer with the "Master"
  /// group only, with one log line.
  static AudioMixer& Main();

  const std::string& name() const { return name_; }

  /// Sets an exposed volume in dB (clamped to MIN_DB..MAX_DB). False, with one log line, for a name
  /// that is not exposed.
  bool SetFloat(const std::string& parameter, float decibels);
  /// Reads an exposed volume in dB; false (value untouched) for a name that is not exposed.
  bool GetFloat(const std::string& parameter, float& decibels) const;
  bool HasGroup(const std::string& group) const;
  /// Names of the exposed parameters, in file order.
  std::vector<std::string> ExposedParameters() const;

  /// Linear gain of a group including its parents (0 at MIN_DB or below). An empty or unknown group name
  /// routes to "Master".
  float Gain(const std::string& group) const;

  static float DecibelsToLinear(float decibels);

 private:
  struct Group {
    std::string name;
    int parent = -1;
    std::string parameter;
    float decibels = 0;
  };
  int Find(const std::string& group) const;
  void Read();

  std::string name_ = "Main";
  std::vector<Group> groups_;
  friend struct MixerAccess;
};

/// Content values name the mixer: "mixer": "Main".
bool ReadContentValue(const nlohmann::json& j, AudioMixer*& out);

}  // namespace engine
