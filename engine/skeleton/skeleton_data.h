#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/math.h"

namespace engine {

class Skeleton;

/// A named event placed on an animation's timeline ("sound" at 0.4 s).
struct AnimationEvent {
  std::string name;
  float time = 0;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

struct BoneData {
  std::string name;
  int parent = -1;  // index of an earlier bone; -1 for a root
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct SlotData {
  std::string name;
  int bone = 0;
  std::string attachment;  // setup attachment; empty for none
};

/// The attachments a skin offers, by slot name, and the size of those that content gives one.
struct Skin {
  std::string name;
  std::map<std::string, std::vector<std::string>> attachments;
  /// Width and height (in skeleton units) of an attachment drawn around its slot's bone, by (slot,
  /// attachment); attachments without a size draw nothing that counts toward the rendered bounds.
  std::map<std::pair<std::string, std::string>, Vector2> sizes;
  bool Has(const std::string& slot, const std::string& attachment) const;
  /// The attachment's size, or null when it has none.
  const Vector2* Size(const std::string& slot, const std::string& attachment) const;
};

enum class BoneProperty { X, Y, Rotation, ScaleX, ScaleY };

/// One animation of a skeleton: a duration, keyed bone values (linear between keys), keyed slot
/// attachments (held until the next key) and named events.
class Animation {
 public:
  struct Key {
    float time = 0;
    float value = 0;
  };
  struct BoneTimeline {
    std::string bone;
    BoneProperty property = BoneProperty::X;
    std::vector<Key> keys;  // by time
    // The bone in the data the animation was read with: a skeleton of that data finds it at once.
    int index = -1;
    const BoneData* data = nullptr;
  };
  struct AttachmentKey {
    float time = 0;
    std::string attachment;  // empty hides the slot
  };
  struct SlotTimeline {
    std::string slot;
    std::vector<AttachmentKey> keys;  // by time
    int index = -1;  // as for bones
    const SlotData* data = nullptr;
  };

  std::string name;
  float duration = 0;
  std::vector<BoneTimeline> bones;
  std::vector<SlotTimeline> slots;
  std::vector<AnimationEvent> events;  // by time

  /// Poses `skeleton` as this animation stands at `time` (wrapped into the duration when `loop`, else
  /// held at the end). Only keyed bones and slots change; a timeline whose first key lies after `time`
  /// leaves its bone or slot alone. Bones and slots are matched by name, so an animation can pose any
  /// skeleton that has them.
  void Apply(Skeleton& skeleton, float time, bool loop) const;
  /// The time within one pass that `time` stands for.
  float LocalTime(float time, bool loop) const;
};

/// A skeleton as packaged content describes it: bones (parents first), slots, skins and animations.
/// Read from `skeletons/<name>.json` of the packaged content:
///
///   {"bones": [{"name": "root"}, {"name": "head", "parent": "root", "y": 1.2}],
///    "slots": [{"name": "eyes", "bone": "head", "attachment": "eyes_open"}],
///    "skins": {"default": {"eyes": ["eyes_open", "eyes_closed"]}, "cat": {...}},
///    "animations": {"wink": {"duration": 0.5,
///                            "bones": {"head": [{"time": 0, "rotation": 0}, {"time": 0.25, "rotation": 8}]},
///                            "slots": {"eyes": [{"time": 0.1, "attachment": "eyes_closed"}]},
///                            "events": [{"time": 0.1, "name": "wink", "string": "left"}]}}}
///
/// A skin's attachment is a name or {"name": "body", "width": 1.2, "height": 0.9}: the size of the picture
/// centred on the slot's bone (both or neither given, neither negative).
/// A key may set any of "x", "y", "rotation", "scaleX", "scaleY". An animation's "duration" defaults to
/// its last key or event.
class SkeletonData {
 public:
  /// The packaged skeleton data of that name, read once per process and shared. Null, with one log line,
  /// when it is missing or not valid.
  static std::shared_ptr<const SkeletonData> Load(const std::string& name);
  /// Skeleton data from text, cached under `name` as packaged data would be (tests); null with one log
  /// line when not valid.
  static std::shared_ptr<const SkeletonData> FromText(const std::string& name, const std::string& json);
  /// Whether `Load` has this name cached already.
  static bool IsCached(const std::string& name);

  const std::string& name() const { return name_; }
  const std::vector<BoneData>& bones() const { return bones_; }
  const std::vector<SlotData>& slots() const { return slots_; }
  const std::vector<Skin>& skins() const { return skins_; }
  const std::vector<std::unique_ptr<Animation>>& animations() const { return animations_; }

  int FindBone(const std::string& name) const;
  int FindSlot(const std::string& name) const;
  const Skin* FindSkin(const std::string& name) const;
  const Animation* FindAnimation(const std::string& name) const;
  /// The "default" skin, or null.
  const Skin* defaultSkin() const { return FindSkin("default"); }

 private:
  std::string name_;
  std::vector<BoneData> bones_;
  std::vector<SlotData> slots_;
  std::vector<Skin> skins_;
  std::vector<std::unique_ptr<Animation>> animations_;
  friend struct SkeletonDataReader;
};

}  // namespace engine
