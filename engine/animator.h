#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/game_object.h"

namespace engine {

/// One clip an `Animator` can play: its name and its length in seconds. Content shape:
/// {"name": "Attention", "length": 1.25, "loop": true}; "loop" defaults to false, a negative length counts
/// as 0.
struct AnimatorClip {
  std::string name;
  float length = 0;
  bool loop = false;
};
bool ReadContentValue(const nlohmann::json& j, AnimatorClip& out);

/// Plays named clips on its object. The headless engine moves nothing: the animator keeps which clip plays,
/// since when, and how far it has got, so that callers can wait for a clip's end or test what played.
///
/// Clip time advances by the frame time in the frame step, so only while the component is enabled and its
/// object active; a clip that does not loop holds at its end. The clip and its time stay when the animator
/// is disabled and go on when it is enabled again.
///
/// Content fields: "clips" (a list of `AnimatorClip`).
class Animator : public Component {
 public:
  std::vector<AnimatorClip> clips;

  /// Starts the named clip from its beginning (again, when it plays already). False, with one log line
  /// naming the object, when the animator has no clip of that name; what played before stays.
  bool Play(const std::string& clipName);
  /// Forgets the current clip.
  void Stop();

  /// The clip playing, or null.
  const AnimatorClip* currentClip() const;
  /// The name of the clip playing; "" for none.
  const std::string& currentClipName() const;
  /// Game time (`Time::time`) of the last successful `Play`; −1 before the first.
  double playingSince() const { return playing_since_; }
  /// Seconds the current clip has played (the frame time added while enabled); 0 without a clip. A clip
  /// that does not loop stops counting at its length.
  double clipTime() const { return clip_time_; }
  /// A clip is current and, unless it loops, has not reached its end.
  bool IsPlaying() const;
  /// The length of the named clip; −1 when there is none.
  float ClipLength(const std::string& clipName) const;
  /// How many times `Play` started a clip.
  int playCount() const { return play_count_; }

  void Load(const Values& values) override;
  void Update() override;

 private:
  int current_ = -1;
  double playing_since_ = -1;
  double clip_time_ = 0;
  int play_count_ = 0;
};

}  // namespace engine
