#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/event.h"
#include "engine/game_object.h"

namespace engine {

/// A timed event of a clip: at `time` seconds into each pass it calls the operation `function` that a
/// component of the animator's object registered, with the event's values. Content shape:
/// {"time": 0.5, "function": "ChangeWheelDirection", "int": -1, "float": 0, "string": ""}.
struct AnimatorEvent {
  float time = 0;
  std::string function;
  int intParameter = 0;
  float floatParameter = 0;
  std::string stringParameter;
};
bool ReadContentValue(const nlohmann::json& j, AnimatorEvent& out);

/// One clip (a state) an `Animator` can play: its name, its length in seconds, whether it loops, its
/// timed events and where it leads when a clip that does not loop ends. Content shape:
///
///   {"name": "Trick", "length": 1.25, "loop": false,
///    "events": [AnimatorEvent, ...],
///    "next": "Idle",
///    "nextBy": {"parameter": "trickNum", "states": {"1": "Kickflip", "2": "Spin"}},
///    "onTrigger": {"Shoot": "Fire"}}
///
/// "loop" defaults to false and a negative length counts as 0. At its end the clip goes to the state that
/// "nextBy" names for the current value of that int (or bool, as 0 or 1) parameter, else to "next", else
/// it holds at its end. "onTrigger" names the state a set trigger leads to while this clip plays.
struct AnimatorClip {
  std::string name;
  float length = 0;
  bool loop = false;
  std::vector<AnimatorEvent> events;
  std::string next;
  std::string nextParameter;
  std::map<int, std::string> nextByValue;
  std::map<std::string, std::string> onTrigger;
};
bool ReadContentValue(const nlohmann::json& j, AnimatorClip& out);

/// A keyframe animator on its object: named states, each a clip from content, played one at a time. The
/// headless engine moves nothing; the animator keeps which clip plays, since when and how far it has got,
/// fires the clips' timed events, follows their transitions and keeps int and bool parameters, so that
/// callers can wait for a clip's end and tests can read what played.
///
/// Clip time advances by the frame time in the frame step, so only while the component is enabled, its
/// object active and the animator running (`Play` runs it, `Stop` stops it and forgets the clip). A clip
/// that does not loop and has no next state holds at its end. The clip and its time stay when the
/// animator is disabled and go on when it is enabled again.
///
/// Events: in each pass every event fires once, in time order, on the frame the clip time reaches its
/// time (an event at 0 on the first frame step after the clip started). A frame that carries a clip past
/// its end fires the rest of that pass, then goes on in the next pass or state with the time left over.
/// An event's operation is found among the handlers registered by name (`RegisterEvent`); an event that
/// no one registered writes one log line per animator and name.
///
/// Triggers: `SetTrigger` sets one until a transition takes it. At the start of each frame step the first
/// trigger set (in the order they were set) that the current clip's "onTrigger" or the animator's "anyState"
/// names (the clip's own first) is taken: the animator enters that state from its beginning, which also
/// starts a stopped animator through "anyState". A trigger nothing names stays set.
///
/// Content fields: "clips" (a list of `AnimatorClip`), "defaultState" (the clip played when it is created;
/// none by default), "parameters" ({"name": int or bool, ...}, their starting values), "anyState"
/// ({"trigger": "state", ...}: transitions from every state, and from none).
class Animator : public Component {
 public:
  std::vector<AnimatorClip> clips;
  std::string defaultState;

  /// Starts the named clip from its beginning (again, when it plays already) and runs the animator. False,
  /// with one log line naming the object, when the animator has no clip of that name; what played before
  /// stays.
  bool Play(const std::string& clipName);
  /// Forgets the current clip and stops the animator.
  void Stop();
  /// Whether the animator runs (a clip was played and not stopped).
  bool running() const { return current_ >= 0; }

  /// The clip playing, or null.
  const AnimatorClip* currentClip() const;
  /// The name of the clip playing; "" for none.
  const std::string& currentClipName() const;
  /// Game time (`Time::time`) at which the current clip started (by `Play` or by a transition); −1 before
  /// the first.
  double playingSince() const { return playing_since_; }
  /// Seconds the current clip has played (every pass of a looping clip); 0 without a clip. A clip that
  /// does not loop stops counting at its length.
  double clipTime() const { return clip_time_; }
  /// A clip is current and, unless it loops, has not reached its end.
  bool IsPlaying() const;
  /// The length of the named clip; −1 when there is none.
  float ClipLength(const std::string& clipName) const;
  /// How many times `Play` started a clip.
  int playCount() const { return play_count_; }
  /// Every state entered, by `Play` or by a transition, in order (tests and the log read it).
  const std::vector<std::string>& history() const { return history_; }

  /// Parameters; reading one never set gives 0 or false.
  void SetInteger(const std::string& name, int value) { ints_[name] = value; }
  int GetInteger(const std::string& name) const;
  void SetBool(const std::string& name, bool value) { bools_[name] = value; }
  bool GetBool(const std::string& name) const;
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  /// Whether the trigger is set and not yet taken.
  bool GetTrigger(const std::string& name) const;
  /// The animator's transitions on a trigger from any state.
  std::map<std::string, std::string> anyState;

  /// Registers the operation that events naming `function` call. The handler stays until the returned
  /// handle goes (the registering component keeps it as a member).
  [[nodiscard]] Subscription RegisterEvent(const std::string& function, std::function<void(const AnimatorEvent&)> handler);

  void Load(const Values& values) override;
  void Awake() override;
  void Update() override;

 private:
  int Find(const std::string& clipName) const;
  void Enter(int clip);
  void Fire(const AnimatorEvent& event);
  /// The state a finished clip goes to; −1 to hold.
  int NextOf(const AnimatorClip& clip) const;
  /// Takes the first set trigger that leads somewhere from the current state; true when it entered one.
  bool TakeTrigger();

  int current_ = -1;
  double playing_since_ = -1;
  double clip_time_ = 0;
  /// Seconds into the current pass of a looping clip (the clip time of one that does not loop).
  double pass_time_ = 0;
  size_t next_event_ = 0;
  int play_count_ = 0;
  std::vector<std::string> history_;
  std::map<std::string, int> ints_;
  std::map<std::string, bool> bools_;
  std::vector<std::string> triggers_;
  std::map<std::string, Event<const AnimatorEvent&>> handlers_;
  std::set<std::string> unhandled_;
};

}  // namespace engine
