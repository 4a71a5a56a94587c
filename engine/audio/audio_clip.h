#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

/// A sound from the packaged content. The headless engine knows a clip by its name and its length in
/// seconds; nothing is decoded. Clips are listed in `audio/clips.json` of the packaged content:
///
///   {"clips": [{"name": "ButtonClick_01", "length": 0.18}, ...]}
///
/// A default-constructed clip is empty (reads as false), as a missing clip field is.
class AudioClip {
 public:
  AudioClip() = default;

  /// The packaged clip of that name; empty, with one log line, when the list has none.
  static AudioClip Load(const std::string& name);
  /// A clip that is not in the packaged list (tests, generated sounds). A negative length counts as 0.
  static AudioClip Create(const std::string& name, float length);
  /// Whether the packaged list holds a clip of that name (no log line).
  static bool Exists(const std::string& name);

  explicit operator bool() const { return data_ != nullptr; }
  /// Empty text for an empty clip.
  const std::string& name() const;
  /// Seconds at pitch 1; 0 for an empty clip.
  float length() const;

  bool operator==(const AudioClip& o) const { return data_ == o.data_; }

 private:
  struct Data {
    std::string name;
    float length = 0;
  };
  explicit AudioClip(std::shared_ptr<const Data> d) : data_(std::move(d)) {}
  std::shared_ptr<const Data> data_;
  friend struct ClipLibrary;
};

/// Content values name clips by their packaged name: "clip": "ButtonClick_01".
bool ReadContentValue(const nlohmann::json& j, AudioClip& out);

}  // namespace engine
