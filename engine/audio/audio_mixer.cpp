/*
 * Builds the mixer's group tree from packaged JSON on first use and turns group volumes into
 * linear gains by walking from a group up to Master. Groups live in one vector and name their
 * parent by index: Master is at index 0, and its parent of -1 ends the walk. A group's parent has
 * to be in the vector before it, so the links point backwards and can not form a cycle. A process
 * reset destroys the mixer, and the next call of Main reads the file again.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/content.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/process_state.h"

namespace engine {

struct MixerAccess {
  static std::unique_ptr<AudioMixer>& Slot() {
    static std::unique_ptr<AudioMixer> mixer;
    return mixer;
  }
};

namespace {
ProcessState::Registrar reset("engine::AudioMixer", [] { MixerAccess::Slot().reset(); });
}  // namespace

AudioMixer& AudioMixer::Main() {
  auto& slot = MixerAccess::Slot();
  if (!slot) {
    slot.reset(new AudioMixer());
    slot->Read();
  }
  return *slot;
}

void AudioMixer::Read() {
  // Master goes in first, so each early return below still leaves a mixer with a root that Gain
  // can fall back on.
  groups_ = {Group{"Master", -1, "", 0}};
  std::string path = Content::Root() + "/audio/mixer.json";
  std::string text;
  if (!Files::ReadText(path, text)) {
    Log::Error("AudioMixer: no mixer at " + path + ", using the master group only");
    return;
  }
  // With exceptions switched off, broken JSON comes back as a discarded value, which the next
  // check handles like any other bad file.
  auto data = nlohmann::json::parse(text, nullptr, false);
  if (data.is_discarded() || !data.is_object() || !data.contains("groups") || !data["groups"].is_array()) {
    Log::Error("AudioMixer: the mixer " + path + " is not valid, using the master group only");
    return;
  }
  if (data.contains("name") && data["name"].is_string()) name_ = data["name"].get<std::string>();
  for (auto& g : data["groups"]) {
    if (!g.is_object() || !g.contains("name") || !g["name"].is_string()) {
      Log::Warning("AudioMixer: skipping a group without a name: " + g.dump());
      continue;
    }
    std::string name = g["name"];
    if (name == "Master") continue;
    if (Find(name) >= 0) {
      Log::Warning("AudioMixer: skipping a second group named " + name);
      continue;
    }
    Group group{name, 0, "", 0};
    if (g.contains("parent") && g["parent"].is_string()) {
      // Find sees only the groups read so far, so a parent listed after its child counts as
      // unknown.
      int parent = Find(g["parent"].get<std::string>());
      if (parent < 0) Log::Warning("AudioMixer: group " + name + " has an unknown parent, placed under Master");
      group.parent = parent < 0 ? 0 : parent;
    }
    if (g.contains("volumeParameter") && g["volumeParameter"].is_string()) group.parameter = g["volumeParameter"];
    groups_.push_back(group);
  }
}

int AudioMixer::Find(const std::string& group) const {
  for (size_t i = 0; i < groups_.size(); ++i)
    if (groups_[i].name == group) return static_cast<int>(i);
  return -1;
}

bool AudioMixer::SetFloat(const std::string& parameter, float decibels) {
  // An empty parameter marks a group that is not exposed, so an empty name matches nothing.
  for (auto& g : groups_)
    if (!g.parameter.empty() && g.parameter == parameter) {
      g.decibels = std::clamp(decibels, MIN_DB, MAX_DB);
      return true;
    }
  Log::Warning("AudioMixer::SetFloat: no exposed parameter " + parameter);
  return false;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& decibels) const {
  for (auto& g : groups_)
    if (!g.parameter.empty() && g.parameter == parameter) {
      decibels = g.decibels;
      return true;
    }
  return false;
}

bool AudioMixer::HasGroup(const std::string& group) const { return Find(group) >= 0; }

std::vector<std::string> AudioMixer::ExposedParameters() const {
  std::vector<std::string> out;
  for (auto& g : groups_)
    if (!g.parameter.empty()) out.push_back(g.parameter);
  return out;
}

float AudioMixer::DecibelsToLinear(float decibels) {
  // The lowest level is full silence; the formula alone would still give 0.0001 at -80 dB.
  if (decibels <= MIN_DB) return 0;
  return std::pow(10.0f, decibels / 20);
}

float AudioMixer::Gain(const std::string& group) const {
  int i = group.empty() ? 0 : Find(group);
  if (i < 0) i = 0;
  float gain = 1;
  // Gains multiply on the way up: a group at -20 dB under a parent at -20 dB gives 0.1 × 0.1 =
  // 0.01. Master has no parameter, so it stays at 0 dB and adds a factor of 1.
  for (int guard = 0; i >= 0 && guard <= static_cast<int>(groups_.size()); ++guard) {
    gain *= DecibelsToLinear(groups_[i].decibels);
    i = groups_[i].parent;
  }
  return gain;
}

bool ReadContentValue(const nlohmann::json& j, AudioMixer*& out) {
  if (!j.is_string()) return false;
  AudioMixer& mixer = AudioMixer::Main();
  if (j.get<std::string>() != mixer.name()) return false;
  // The mixer stays owned by its slot, so the pointer holds only until the next process reset.
  out = &mixer;
  return true;
}

}  // namespace engine
