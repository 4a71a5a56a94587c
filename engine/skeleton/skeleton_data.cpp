/*
 * Reads skeleton descriptions from JSON into constant data shared by name, and poses skeletons
 * from their keyed animations. Load answers from the cache or reads the file and hands its text to
 * FromText, which parses it, lets SkeletonDataReader build the data and caches the result. Only
 * text that is not a JSON object fails as a whole; faulty entries inside it are mostly reported
 * and skipped or given a default. Bones, slots, skins and animations are read in that order,
 * because later parts look up names in earlier ones.
 */
#include "engine/skeleton/skeleton_data.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/content.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/process_state.h"
#include "engine/skeleton/skeleton.h"

namespace engine {

using nlohmann::json;

namespace {
// A local static is built on first use, so it is ready even if called while other globals are
// being initialised.
std::map<std::string, std::shared_ptr<const SkeletonData>>& Cache() {
  static std::map<std::string, std::shared_ptr<const SkeletonData>> cache;
  return cache;
}
// Clearing gives up only the cache's share: skeletons that hold the data keep it alive.
ProcessState::Registrar reset("engine::SkeletonData", [] { Cache().clear(); });

// A value of the wrong type counts as absent, so "x": "3" gives the fallback.
float Number(const json& node, const char* key, float fallback) {
  auto it = node.find(key);
  return it != node.end() && it->is_number() ? it->get<float>() : fallback;
}
std::string Text(const json& node, const char* key) {
  auto it = node.find(key);
  return it != node.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Pairs each JSON key with its property. A new property needs an entry here as well as a case in
// Field; without the entry its keys are never read.
const std::pair<const char*, BoneProperty> PROPERTIES[] = {{"x", BoneProperty::X},
                                                           {"y", BoneProperty::Y},
                                                           {"rotation", BoneProperty::Rotation},
                                                           {"scaleX", BoneProperty::ScaleX},
                                                           {"scaleY", BoneProperty::ScaleY}};

// Returns a reference so that Apply can write the chosen value through it.
float& Field(Bone& bone, BoneProperty p) {
  switch (p) {
    case BoneProperty::X: return bone.x;
    case BoneProperty::Y: return bone.y;
    case BoneProperty::Rotation: return bone.rotation;
    case BoneProperty::ScaleX: return bone.scaleX;
    case BoneProperty::ScaleY: return bone.scaleY;
  }
  return bone.x;
}
}  // namespace

// A friend of SkeletonData that fills its private lists directly. `where` is the skeleton's name,
// put in front of each warning.
struct SkeletonDataReader {
  std::string where;

  void Warn(const std::string& text) const { Log::Warning("SkeletonData: " + where + ": " + text); }

  std::shared_ptr<SkeletonData> Read(const std::string& name, const json& root) {
    auto data = std::make_shared<SkeletonData>();
    data->name_ = name;
    if (auto bones = root.find("bones"); bones != root.end() && bones->is_array()) {
      for (auto& b : *bones) {
        std::string boneName = b.is_object() ? Text(b, "name") : "";
        // The search sees the bones read so far, so the first of two equal names wins.
        if (boneName.empty() || data->FindBone(boneName) >= 0) {
          Warn("skipping a bone without a name or with a repeated name");
          continue;
        }
        BoneData bone{boneName, -1, Number(b, "x", 0), Number(b, "y", 0), Number(b, "rotation", 0),
                      Number(b, "scaleX", 1), Number(b, "scaleY", 1)};
        std::string parent = Text(b, "parent");
        if (!parent.empty()) {
          // This bone is not in the list yet, so only earlier bones can match and the parent index
          // is always the lower one, as UpdateWorldTransform requires. A bone that names itself or
          // a later bone keeps -1 and becomes a root.
          bone.parent = data->FindBone(parent);
          if (bone.parent < 0) Warn("bone " + boneName + " names a parent that does not come before it");
        }
        data->bones_.push_back(bone);
      }
    }
    // Guarantees at least one bone, so that index 0 below is valid for slots without a known bone.
    if (data->bones_.empty()) data->bones_.push_back(BoneData{"root"});
    if (auto slots = root.find("slots"); slots != root.end() && slots->is_array()) {
      for (auto& s : *slots) {
        std::string slotName = s.is_object() ? Text(s, "name") : "";
        if (slotName.empty() || data->FindSlot(slotName) >= 0) {
          Warn("skipping a slot without a name or with a repeated name");
          continue;
        }
        int bone = data->FindBone(Text(s, "bone"));
        if (bone < 0) {
          Warn("slot " + slotName + " names no known bone, placed on the first bone");
          bone = 0;
        }
        data->slots_.push_back(SlotData{slotName, bone, Text(s, "attachment")});
      }
    }
    if (auto skins = root.find("skins"); skins != root.end() && skins->is_object()) {
      for (auto it = skins->begin(); it != skins->end(); ++it) {
        Skin skin{it.key(), {}, {}};
        if (it->is_object())
          for (auto slot = it->begin(); slot != it->end(); ++slot) {
            // Only a warning: the attachments are still stored under that slot name.
            if (data->FindSlot(slot.key()) < 0) Warn("skin " + skin.name + " names an unknown slot " + slot.key());
            if (!slot->is_array()) continue;
            for (auto& a : *slot) {
              // A plain name gets no entry in sizes, so RenderedBounds passes over it.
              if (a.is_string()) {
                skin.attachments[slot.key()].push_back(a.get<std::string>());
                continue;
              }
              std::string attachment = a.is_object() ? Text(a, "name") : "";
              if (attachment.empty()) {
                Warn("skin " + skin.name + " slot " + slot.key() + ": skipping an attachment without a name");
                continue;
              }
              skin.attachments[slot.key()].push_back(attachment);
              // The fallback -1 lets one test reject missing, non-numeric and negative sizes
              // alike, while 0 is accepted. The attachment itself is already stored and stays on
              // offer without a size.
              float width = Number(a, "width", -1), height = Number(a, "height", -1);
              if (width >= 0 && height >= 0)
                skin.sizes[{slot.key(), attachment}] = Vector2{width, height};
              else if (a.contains("width") || a.contains("height"))
                Warn("skin " + skin.name + " attachment " + attachment + ": a size needs a width and a height of 0 or more");
            }
          }
        data->skins_.push_back(std::move(skin));
      }
    }
    // Makes sure defaultSkin() finds something. Inserting moves the other skins, so it must happen
    // before anyone keeps a pointer to one.
    if (!data->FindSkin("default")) data->skins_.insert(data->skins_.begin(), Skin{"default", {}, {}});
    if (auto animations = root.find("animations"); animations != root.end() && animations->is_object()) {
      for (auto it = animations->begin(); it != animations->end(); ++it) {
        if (it->is_object()) {
          // Timelines store the addresses of bones and slots in `data`, so neither list may grow
          // after this point.
          data->animations_.push_back(ReadAnimation(it.key(), *it, *data));
        } else {
          Warn("skipping animation " + it.key() + ": not an object");
        }
      }
    }
    return data;
  }

  std::unique_ptr<Animation> ReadAnimation(const std::string& name, const json& node, const SkeletonData& data) {
    auto anim = std::make_unique<Animation>();
    anim->name = name;
    // Latest key or event time seen so far, the default for the duration.
    float last = 0;
    if (auto bones = node.find("bones"); bones != node.end() && bones->is_object()) {
      for (auto it = bones->begin(); it != bones->end(); ++it) {
        // The timeline is still kept, with index -1, because Apply can match it by name on another
        // skeleton that has the bone.
        if (data.FindBone(it.key()) < 0) Warn("animation " + name + " keys an unknown bone " + it.key());
        if (!it->is_array()) continue;
        // Splits the bone's keys into one timeline per property: {"time": 0.25, "x": 1,
        // "rotation": 8} adds a key to both X and Rotation. A key that lacks a property is left
        // out of its timeline, so the value runs straight on between the neighbouring keys.
        for (auto [key, property] : PROPERTIES) {
          Animation::BoneTimeline timeline{it.key(), property, {}};
          for (auto& k : *it)
            if (k.is_object() && k.contains(key) && k[key].is_number())
              timeline.keys.push_back({Number(k, "time", 0), k[key].get<float>()});
          if (timeline.keys.empty()) continue;
          // Apply needs ascending times. A stable sort keeps equal times in written order, which
          // allows jumps: with values 1 and 5 both at 0.5, x heads for 1 and is 5 from 0.5 on.
          std::stable_sort(timeline.keys.begin(), timeline.keys.end(), [](auto& a, auto& b) { return a.time < b.time; });
          last = std::max(last, timeline.keys.back().time);
          timeline.index = data.FindBone(it.key());
          if (timeline.index >= 0) timeline.data = &data.bones()[static_cast<size_t>(timeline.index)];
          anim->bones.push_back(std::move(timeline));
        }
      }
    }
    if (auto slots = node.find("slots"); slots != node.end() && slots->is_object()) {
      for (auto it = slots->begin(); it != slots->end(); ++it) {
        if (data.FindSlot(it.key()) < 0) Warn("animation " + name + " keys an unknown slot " + it.key());
        if (!it->is_array()) continue;
        Animation::SlotTimeline timeline{it.key(), {}};
        // A key without an "attachment" text stores an empty name, which hides the slot.
        for (auto& k : *it)
          if (k.is_object()) timeline.keys.push_back({Number(k, "time", 0), Text(k, "attachment")});
        if (timeline.keys.empty()) continue;
        std::stable_sort(timeline.keys.begin(), timeline.keys.end(), [](auto& a, auto& b) { return a.time < b.time; });
        last = std::max(last, timeline.keys.back().time);
        timeline.index = data.FindSlot(it.key());
        if (timeline.index >= 0) timeline.data = &data.slots()[static_cast<size_t>(timeline.index)];
        anim->slots.push_back(std::move(timeline));
      }
    }
    if (auto events = node.find("events"); events != node.end() && events->is_array()) {
      for (auto& e : *events) {
        std::string eventName = e.is_object() ? Text(e, "name") : "";
        if (eventName.empty()) {
          Warn("animation " + name + " has an event without a name");
          continue;
        }
        auto intValue = e.find("int");
        // "int" must be written as a whole number; 2.0 is a floating-point value in JSON terms
        // here and gives 0.
        anim->events.push_back({eventName, Number(e, "time", 0),
                                intValue != e.end() && intValue->is_number_integer() ? intValue->get<int>() : 0,
                                Number(e, "float", 0), Text(e, "string")});
      }
      std::stable_sort(anim->events.begin(), anim->events.end(), [](auto& a, auto& b) { return a.time < b.time; });
      if (!anim->events.empty()) last = std::max(last, anim->events.back().time);
    }
    // With the last key at 0.25 and an event at 0.4 the default is 0.4. A given "duration" wins
    // even when shorter, and a negative one becomes 0.
    anim->duration = std::max(0.0f, Number(node, "duration", last));
    return anim;
  }
};

// The pointer leads into the skin's own map and lasts as long as that entry.
const Vector2* Skin::Size(const std::string& slot, const std::string& attachment) const {
  auto it = sizes.find({slot, attachment});
  return it == sizes.end() ? nullptr : &it->second;
}

bool Skin::Has(const std::string& slot, const std::string& attachment) const {
  auto it = attachments.find(slot);
  return it != attachments.end() && std::find(it->second.begin(), it->second.end(), attachment) != it->second.end();
}

std::shared_ptr<const SkeletonData> SkeletonData::FromText(const std::string& name, const std::string& text) {
  // With exceptions switched off, bad text comes back as a discarded value, tested next.
  auto root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    Log::Error("SkeletonData: " + name + " is not valid skeleton data");
    return nullptr;
  }
  SkeletonDataReader reader{name};
  std::shared_ptr<const SkeletonData> data = reader.Read(name, root);
  // Replaces any entry of that name; holders of the earlier data keep it. Invalid text returns
  // before this and leaves the cache as it was.
  Cache()[name] = data;
  return data;
}

std::shared_ptr<const SkeletonData> SkeletonData::Load(const std::string& name) {
  auto& cache = Cache();
  // Looked up before the name is checked or a file is touched, so data registered through FromText
  // takes precedence over a packaged file. Failures are not cached, so the next call tries again.
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  // The name becomes part of a path, so it must be a plain file name directly under skeletons/.
  if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
      name.find("..") != std::string::npos) {
    Log::Error("SkeletonData: not a skeleton name: \"" + name + "\"");
    return nullptr;
  }
  std::string text;
  if (!Files::ReadText(Content::Root() + "/skeletons/" + name + ".json", text)) {
    Log::Error("SkeletonData: no skeleton data " + name);
    return nullptr;
  }
  return FromText(name, text);
}

bool SkeletonData::IsCached(const std::string& name) { return Cache().count(name) > 0; }

int SkeletonData::FindBone(const std::string& name) const {
  for (size_t i = 0; i < bones_.size(); ++i)
    if (bones_[i].name == name) return static_cast<int>(i);
  return -1;
}

int SkeletonData::FindSlot(const std::string& name) const {
  for (size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].name == name) return static_cast<int>(i);
  return -1;
}

const Skin* SkeletonData::FindSkin(const std::string& name) const {
  for (auto& s : skins_)
    if (s.name == name) return &s;
  return nullptr;
}

const Animation* SkeletonData::FindAnimation(const std::string& name) const {
  for (auto& a : animations_)
    if (a->name == name) return a.get();
  return nullptr;
}

// With duration 1, time 2.25 gives 0.25 when looping and 1 when not. A looping time of exactly 1
// gives 0, the start of the next pass. The duration test must come before fmod, which yields NaN
// for a zero divisor.
float Animation::LocalTime(float time, bool loop) const {
  if (time < 0) time = 0;
  if (duration <= 0) return 0;
  if (loop) return std::fmod(time, duration);
  return std::min(time, duration);
}

// Writes local bone values and slot attachments only; the caller runs UpdateWorldTransform
// afterwards.
void Animation::Apply(Skeleton& skeleton, float time, bool loop) const {
  float t = LocalTime(time, loop);
  auto& skeletonBones = skeleton.bones();
  auto& skeletonSlots = skeleton.slots();
  for (auto& timeline : bones) {
    auto at = static_cast<size_t>(timeline.index);
    // The stored index counts only if the bone there points to the very BoneData the timeline was
    // read with. A skeleton built from other data fails that comparison and is searched by name.
    Bone* bone = timeline.index >= 0 && at < skeletonBones.size() && skeletonBones[at].data == timeline.data
                     ? &skeletonBones[at]
                     : skeleton.FindBone(timeline.bone);
    if (!bone || timeline.keys.empty() || t < timeline.keys.front().time) continue;
    auto& keys = timeline.keys;
    // Stands when no key lies after t, so a single key or the last one is held.
    float value = keys.back().value;
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
      // The first key later than t closes the segment: from 0 at 0 s to 4 at 1 s, t 0.25 gives f
      // 0.25 and value 1. Rotations are blended as plain numbers too, so 350 to 10 passes through
      // 180.
      if (t < keys[i + 1].time) {
        float span = keys[i + 1].time - keys[i].time;
        float f = span > 0 ? (t - keys[i].time) / span : 1;
        value = keys[i].value + (keys[i + 1].value - keys[i].value) * f;
        break;
      }
    }
    Field(*bone, timeline.property) = value;
  }
  for (auto& timeline : slots) {
    auto at = static_cast<size_t>(timeline.index);
    Slot* slot = timeline.index >= 0 && at < skeletonSlots.size() && skeletonSlots[at].data == timeline.data
                     ? &skeletonSlots[at]
                     : skeleton.FindSlot(timeline.slot);
    if (!slot || timeline.keys.empty() || t < timeline.keys.front().time) continue;
    // Attachments switch without blending: the last key at or before t wins, so with keys at 0.1
    // and 0.3, t 0.2 shows the first. The name is set without asking the skin, unlike in
    // Skeleton::SetAttachment.
    const std::string* attachment = &timeline.keys.front().attachment;
    for (auto& k : timeline.keys)
      if (k.time <= t) attachment = &k.attachment;
    slot->attachment = *attachment;
  }
}

}  // namespace engine
