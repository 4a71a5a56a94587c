/*
 * Runs named clips against the frame time, fires their timed events and moves from clip to clip.
 * `Load` reads clips, parameters and trigger targets from content, and `Awake` starts the default
 * clip. Each `Update` first takes at most one trigger, then spends the frame's time: it fires the
 * events it passes and, at a clip's end, loops, enters the next clip or rests there. Clips are
 * started only through `Enter`, which resets the clocks. Event handlers run in the middle of
 * `Update` and may play another clip, so it checks for that after each event.
 */
#include "engine/animator.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/content.h"
#include "engine/log.h"
#include "engine/time.h"

namespace engine {

namespace {
// `currentClipName` returns a reference, so the empty name needs an object that outlives the call.
const std::string& EmptyName() {
  static const std::string empty;
  return empty;
}

/// Transitions taken in one frame at most, so that a ring of clips without length cannot hang a frame.
constexpr int MAX_TRANSITIONS_PER_FRAME = 16;
}  // namespace

// Only `function` is required. An absent field keeps its default, but one of the wrong type fails
// the event. `out` is assigned at the very end, so a failed read leaves it as it was.
bool ReadContentValue(const nlohmann::json& j, AnimatorEvent& out) {
  if (!j.is_object()) return false;
  auto function = j.find("function");
  if (function == j.end() || !function->is_string()) return false;
  AnimatorEvent e;
  e.function = function->get<std::string>();
  if (auto t = j.find("time"); t != j.end()) {
    if (!t->is_number()) return false;
    e.time = std::max(0.0f, t->get<float>());
  }
  if (auto i = j.find("int"); i != j.end()) {
    if (!i->is_number_integer()) return false;
    e.intParameter = i->get<int>();
  }
  if (auto f = j.find("float"); f != j.end()) {
    if (!f->is_number()) return false;
    e.floatParameter = f->get<float>();
  }
  if (auto s = j.find("string"); s != j.end()) {
    if (!s->is_string()) return false;
    e.stringParameter = s->get<std::string>();
  }
  out = e;
  return true;
}

// Follows the same rule as for events: `out` changes only on success. One bad event or state name
// fails the whole clip.
bool ReadContentValue(const nlohmann::json& j, AnimatorClip& out) {
  if (!j.is_object()) return false;
  auto name = j.find("name");
  auto length = j.find("length");
  auto loop = j.find("loop");
  if (name == j.end() || !name->is_string()) return false;
  if (length != j.end() && !length->is_number()) return false;
  if (loop != j.end() && !loop->is_boolean()) return false;
  AnimatorClip clip;
  clip.name = name->get<std::string>();
  if (length != j.end()) clip.length = std::max(0.0f, length->get<float>());
  if (loop != j.end()) clip.loop = loop->get<bool>();
  if (auto events = j.find("events"); events != j.end()) {
    if (!events->is_array()) return false;
    for (auto& e : *events) {
      AnimatorEvent event;
      if (!ReadContentValue(e, event)) return false;
      clip.events.push_back(event);
    }
    // `Update` walks the events with a single index and needs them in time order; the stable sort
    // keeps events of equal time as they were written.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimatorEvent& a, const AnimatorEvent& b) { return a.time < b.time; });
  }
  if (auto next = j.find("next"); next != j.end()) {
    if (!next->is_string()) return false;
    clip.next = next->get<std::string>();
  }
  // Lets a parameter's value choose the next clip: with states {"1": "Happy"}, the value 1 leads
  // to the clip "Happy".
  if (auto by = j.find("nextBy"); by != j.end()) {
    if (!by->is_object() || !by->contains("parameter") || !(*by)["parameter"].is_string()) return false;
    clip.nextParameter = (*by)["parameter"].get<std::string>();
    if (auto states = by->find("states"); states != by->end()) {
      if (!states->is_object()) return false;
      for (auto it = states->begin(); it != states->end(); ++it) {
        if (!it->is_string()) return false;
        size_t used = 0;
        int value = 0;
        // `stoi` throws when the key does not start with a number or is out of range for an int.
        try {
          value = std::stoi(it.key(), &used);
        } catch (...) {
          return false;
        }
        // `stoi` stops at the first character that is no digit: "12a" gives 12 with 2 of 3
        // characters used, and is refused here.
        if (used != it.key().size()) return false;
        clip.nextByValue[value] = it->get<std::string>();
      }
    }
  }
  if (auto on = j.find("onTrigger"); on != j.end()) {
    if (!on->is_object()) return false;
    for (auto it = on->begin(); it != on->end(); ++it) {
      if (!it->is_string()) return false;
      clip.onTrigger[it.key()] = it->get<std::string>();
    }
  }
  out = clip;
  return true;
}

void Animator::Load(const Values& values) {
  values.Get("clips", clips);
  values.Get("defaultState", defaultState);
  if (auto it = values.Raw().find("anyState"); it != values.Raw().end()) {
    if (!it->is_object()) {
      Log::Warning("Content: Animator.anyState is not an object: " + it->dump());
    } else {
      for (auto t = it->begin(); t != it->end(); ++t) {
        if (t->is_string())
          anyState[t.key()] = t->get<std::string>();
        else
          Log::Warning("Content: Animator.anyState." + t.key() + " is not a state name: " + t->dump());
      }
    }
  }
  // The JSON type decides where a parameter lives: `GetBool` does not see an int, nor `GetInteger`
  // a bool. A number such as 1.0 is neither and is skipped with a warning.
  if (auto it = values.Raw().find("parameters"); it != values.Raw().end() && it->is_object()) {
    for (auto p = it->begin(); p != it->end(); ++p) {
      if (p->is_boolean())
        bools_[p.key()] = p->get<bool>();
      else if (p->is_number_integer())
        ints_[p.key()] = p->get<int>();
      else
        Log::Warning("Content: Animator.parameters." + p.key() + " is neither an int nor a bool: " + p->dump());
    }
  }
}

void Animator::Awake() {
  if (!defaultState.empty()) Play(defaultState);
}

int Animator::Find(const std::string& clipName) const {
  for (size_t i = 0; i < clips.size(); ++i)
    if (clips[i].name == clipName) return static_cast<int>(i);
  return -1;
}

// `clip` must be a valid index, which callers make sure of through `Find`. Entering the clip that
// already plays restarts it.
void Animator::Enter(int clip) {
  current_ = clip;
  playing_since_ = Time::time();
  clip_time_ = 0;
  pass_time_ = 0;
  next_event_ = 0;
  history_.push_back(clips[clip].name);
}

// An unknown name leaves the current clip running. Only starts made here raise `play_count_`;
// those by a trigger or a clip's end do not.
bool Animator::Play(const std::string& clipName) {
  int clip = Find(clipName);
  if (clip < 0) {
    Log::Warning("Animator::Play: " + (gameObject() ? gameObject()->name() : std::string("?")) + " has no clip " +
                 clipName);
    return false;
  }
  Enter(clip);
  ++play_count_;
  return true;
}

// Pending triggers and parameters survive, so a trigger with a target in `anyState` can start a
// clip again at the next `Update`.
void Animator::Stop() {
  current_ = -1;
  clip_time_ = 0;
  pass_time_ = 0;
  next_event_ = 0;
}

const AnimatorClip* Animator::currentClip() const {
  return current_ >= 0 && current_ < static_cast<int>(clips.size()) ? &clips[current_] : nullptr;
}

const std::string& Animator::currentClipName() const {
  const AnimatorClip* clip = currentClip();
  return clip ? clip->name : EmptyName();
}

// A clip without a loop that has reached its length is still the current one but no longer counts
// as playing.
bool Animator::IsPlaying() const {
  const AnimatorClip* clip = currentClip();
  return clip && (clip->loop || pass_time_ < clip->length);
}

// Gives -1 for an unknown clip, to tell it from one of length 0.
float Animator::ClipLength(const std::string& clipName) const {
  int clip = Find(clipName);
  return clip < 0 ? -1 : clips[clip].length;
}

int Animator::GetInteger(const std::string& name) const {
  auto it = ints_.find(name);
  return it == ints_.end() ? 0 : it->second;
}

bool Animator::GetBool(const std::string& name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

Subscription Animator::RegisterEvent(const std::string& function, std::function<void(const AnimatorEvent&)> handler) {
  return handlers_[function].Subscribe(std::move(handler));
}

void Animator::Fire(const AnimatorEvent& event) {
  auto it = handlers_.find(event.function);
  if (it == handlers_.end() || it->second.Empty()) {
    // `insert` reports whether the name is new, so a looping clip warns of a missing receiver once
    // and not on each pass.
    if (unhandled_.insert(event.function).second)
      Log::Warning("Animator: " + (gameObject() ? gameObject()->name() : std::string("?")) + " clip " +
                   currentClipName() + ": no receiver for the event " + event.function);
    return;
  }
  it->second.Invoke(event);
}

// Looks for an int first, then a bool as 0 or 1; an unset parameter counts as 0. A value with no
// state listed, or whose state names no clip, falls back to `next`. The result is -1 when there is
// nowhere to go.
int Animator::NextOf(const AnimatorClip& clip) const {
  if (!clip.nextParameter.empty()) {
    int value = 0;
    if (auto i = ints_.find(clip.nextParameter); i != ints_.end())
      value = i->second;
    else if (auto b = bools_.find(clip.nextParameter); b != bools_.end())
      value = b->second ? 1 : 0;
    if (auto chosen = clip.nextByValue.find(value); chosen != clip.nextByValue.end()) {
      int next = Find(chosen->second);
      if (next >= 0) return next;
    }
  }
  return clip.next.empty() ? -1 : Find(clip.next);
}

// A trigger is held once however often it is set before being taken.
void Animator::SetTrigger(const std::string& name) {
  if (!GetTrigger(name)) triggers_.push_back(name);
}

void Animator::ResetTrigger(const std::string& name) {
  triggers_.erase(std::remove(triggers_.begin(), triggers_.end(), name), triggers_.end());
}

bool Animator::GetTrigger(const std::string& name) const {
  return std::find(triggers_.begin(), triggers_.end(), name) != triggers_.end();
}

// Tries the triggers in the order they were set, and the current clip's own target goes before
// `anyState`. A trigger that leads nowhere now stays pending and may be taken in a later clip.
bool Animator::TakeTrigger() {
  const AnimatorClip* clip = currentClip();
  for (auto t = triggers_.begin(); t != triggers_.end(); ++t) {
    const std::string* target = nullptr;
    if (clip) {
      if (auto it = clip->onTrigger.find(*t); it != clip->onTrigger.end()) target = &it->second;
    }
    if (!target) {
      if (auto it = anyState.find(*t); it != anyState.end()) target = &it->second;
    }
    if (!target) continue;
    const int next = Find(*target);
    if (next < 0) continue;
    // Erasing makes `t` invalid, so the function has to return without continuing the loop.
    triggers_.erase(t);
    Enter(next);
    return true;
  }
  return false;
}

void Animator::Update() {
  // Comes before the check for a clip, so that a trigger can start an animator on which nothing
  // plays.
  if (!triggers_.empty()) TakeTrigger();
  if (!currentClip()) return;
  double left = Time::deltaTime();
  // Each turn of a looping clip counts towards the limit, as does each move to another clip. Frame
  // time still left when the limit is reached is dropped.
  for (int transitions = 0; transitions <= MAX_TRANSITIONS_PER_FRAME; ++transitions) {
    const int playing = current_;
    const AnimatorClip& clip = clips[playing];
    double end = clip.length;
    double reach = pass_time_ + left;
    // Events of this pass up to where the frame reaches (all of them when it passes the end).
    while (next_event_ < clip.events.size() && clip.events[next_event_].time <= std::min(reach, end)) {
      Fire(clip.events[next_event_++]);
      if (current_ != playing) return;  // an event's operation played another clip
    }
    // A looping clip without length could not use up any time, so it rests here, and its events
    // fire just once per start.
    if (reach < end || (end <= 0 && clip.loop)) {
      clip_time_ += left;
      pass_time_ = reach;
      return;
    }
    // In the same example `clip_time_` gains 0.5 and gives back the 0.25 beyond the end, which the
    // next turn adds again. It thus counts time over all loops, while `pass_time_` starts over.
    if (clip.loop) {
      clip_time_ += left;
      left = reach - end;
      clip_time_ -= left;  // added again by the next pass
      pass_time_ = 0;
      next_event_ = 0;
      continue;
    }
    // This is asked again on each frame while a clip rests at its end, so a parameter set later
    // can still move it on. Its events do not repeat, as `next_event_` is not reset.
    int next = NextOf(clip);
    if (next < 0) {
      clip_time_ = end;
      pass_time_ = end;
      return;
    }
    // The time beyond the end is passed on, so the next clip does not start late.
    left = reach - end;
    Enter(next);
  }
}

}  // namespace engine
