#include "engine/animator.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/content.h"
#include "engine/log.h"
#include "engine/time.h"

namespace engine {

namespace {
const std::string& EmptyName() {
  static const std::string empty;
  return empty;
}
}  // namespace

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
  out = clip;
  return true;
}

void Animator::Load(const Values& values) { values.Get("clips", clips); }

bool Animator::Play(const std::string& clipName) {
  for (size_t i = 0; i < clips.size(); ++i) {
    if (clips[i].name != clipName) continue;
    current_ = static_cast<int>(i);
    playing_since_ = Time::time();
    clip_time_ = 0;
    ++play_count_;
    return true;
  }
  Log::Warning("Animator::Play: " + (gameObject() ? gameObject()->name() : std::string("?")) + " has no clip " +
               clipName);
  return false;
}

void Animator::Stop() {
  current_ = -1;
  clip_time_ = 0;
}

const AnimatorClip* Animator::currentClip() const {
  return current_ >= 0 && current_ < static_cast<int>(clips.size()) ? &clips[current_] : nullptr;
}

const std::string& Animator::currentClipName() const {
  const AnimatorClip* clip = currentClip();
  return clip ? clip->name : EmptyName();
}

bool Animator::IsPlaying() const {
  const AnimatorClip* clip = currentClip();
  return clip && (clip->loop || clip_time_ < clip->length);
}

float Animator::ClipLength(const std::string& clipName) const {
  for (const auto& clip : clips)
    if (clip.name == clipName) return clip.length;
  return -1;
}

void Animator::Update() {
  const AnimatorClip* clip = currentClip();
  if (!clip) return;
  clip_time_ += Time::deltaTime();
  if (!clip->loop && clip_time_ > clip->length) clip_time_ = clip->length;
}

}  // namespace engine
