/*
 * Requests to show or hide only record what is wanted: the picture, the type, the display state
 * and a restarted timer. The movement happens in `Update`, which each frame picks a target scale
 * from that state, eases the bubble towards it, switches the collider and counts the display time.
 * Hiding therefore starts a shrink that later frames carry out. The type decides whether the timer
 * runs at all.
 */
#include "house/pets/mind_bubble.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/content.h"
#include "engine/math/interpolation.h"
#include "engine/random.h"
#include "engine/render/sprite_table.h"
#include "engine/time.h"
#include "house/neighbours.h"
#include "house/world.h"
#include "shell/audio/sound_controller.h"

namespace {

const std::vector<std::pair<const char*, MindBubbleType>> TYPE_NAMES = {
    {"Feed", MindBubbleType::Feed},
    {"AdultFeed", MindBubbleType::AdultFeed},
    {"GrowUp", MindBubbleType::GrowUp},
    {"Communicate", MindBubbleType::Communicate},
};

// Bounds-checked lookup: a negative index or one past the end gives null, so callers can pass raw
// state numbers. The pointer refers into `list` and lasts until the list changes.
const std::string* At(const std::vector<std::string>& list, int index) {
  return index >= 0 && static_cast<size_t>(index) < list.size() ? &list[index] : nullptr;
}

}  // namespace

void MindBubble::Load(const engine::Values& v) {
  v.Get("icons", icons);
  v.Get("communicateIcons", communicateIcons);
  v.Get("iconPlaceholder", iconPlaceholder);
  v.Get("goPostcard", goPostcard);
  v.Get("displayTime", displayTime);
  v.Get("smoothTime", smoothTime);
  v.Get("maxScale", maxScale);
  v.Get("pulsateScale", pulsateScale);
  v.Get("pulsateFrequency", pulsateFrequency);
  v.GetEnum("bubleType", bubleType, TYPE_NAMES);
  v.Get("myCollider", myCollider);
  // The owner fields are optional; when absent, the references stay empty and `Start` looks for an
  // owner in the parent.
  if (v.Has("animal")) LoadInterfaceRef<IAnimalBehaviour>(v, "animal", animal, "MindBubble");
  if (v.Has("animalBaby")) LoadInterfaceRef<ITouchReceiver>(v, "animalBaby", animalBaby, "MindBubble");
}

void MindBubble::Awake() {
  scale = 0;
  transform()->SetLocalScale({0, 0, 0});
}

void MindBubble::Start() {
  // A bubble placed on a pet, egg or newborn without its owner configured belongs to its parent.
  engine::Transform* parent = transform()->parent();
  // A configured owner wins. Otherwise the parent is tried as a grown pet first and as a touch
  // receiver second, so a parent that is both counts as a pet.
  if (!animal && !animalBaby && parent) {
    if (auto* pet = parent->gameObject()->GetComponent<IAnimalBehaviour>()) {
      animal = dynamic_cast<engine::Component*>(pet);
    } else if (auto* baby = parent->gameObject()->GetComponent<ITouchReceiver>()) {
      animalBaby = dynamic_cast<engine::Component*>(baby);
    }
  }
  // Keeps a bubble that was shown before its first frame; an unconditional `Hide` here would
  // cancel that request.
  if (!shown_before_start_) Hide();
}

void MindBubble::SetBubbleType(int state) {
  // The cast is valid for any int, because a scoped enum has int underneath, and unlisted numbers
  // reach the default branch.
  switch (static_cast<MindBubbleState>(state)) {
    case MindBubbleState::BabyEat: bubleType = MindBubbleType::Feed; break;
    case MindBubbleState::AdultEat: bubleType = MindBubbleType::AdultFeed; break;
    case MindBubbleState::Growup: bubleType = MindBubbleType::GrowUp; break;
    case MindBubbleState::Love:
    case MindBubbleState::Heart:
    case MindBubbleState::Happy: bubleType = MindBubbleType::Communicate; break;
    default: break;  // Poop, Sleepy and unknown values keep the type
  }
}

void MindBubble::Show(int state, float time, bool postcard) {
  customTime = displayTime;
  // The largest float stands for "until hidden", since the timer never reaches it in practice.
  if (time != 0) customTime = time == -1 ? std::numeric_limits<float>::max() : time;
  displayTimer = 0;

  if (iconPlaceholder) {
    if (state == static_cast<int>(MindBubbleState::AdultEat)) {
      struct Candidate {
        std::string sprite;
        float scale;
      };
      // The food picture enters at full size and each stocked vegetable with a picture at half
      // size. A vegetable enters once however many are in stock, so amounts do not weight the
      // draw.
      std::vector<Candidate> candidates;
      if (const std::string* food = At(icons, state)) candidates.push_back({*food, 1});
      IVegetableStock* stock = VegetableStock::Instance();
      World* world = World::Instance();
      for (int i = 0; stock && i < VEGETABLE_COUNT; ++i) {
        if (stock->GetVegetableAmount(static_cast<Vegetable>(i)) <= 0) continue;
        const std::string* picture = world ? At(world->VegetableSprites, i) : nullptr;
        if (picture) candidates.push_back({*picture, 0.5f});
      }
      if (!candidates.empty()) {
        const Candidate& pick = candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];
        iconPlaceholder->sprite = pick.sprite;
        iconPlaceholder->transform()->SetLocalScale({pick.scale, pick.scale, 1});
      }
    } else if (const std::string* icon = At(icons, state)) {
      iconPlaceholder->sprite = *icon;
    }
    iconPlaceholder->gameObject()->SetActive(!postcard);
  }
  if (animal && goPostcard) {
    goPostcard->SetActive(postcard);
    if (postcard)
      if (SoundController* sounds = SoundController::instance()) sounds->PlaySound(Sounds::AnimalYaaYY, 1, false);
  }
  SetBubbleType(state);
  displayState = MindBubbleDisplayState::Show;
  shown_before_start_ = true;
}

void MindBubble::ShowEmoji(int state, float time) {
  displayTimer = 0;
  customTime = time != 0 ? time : displayTime;
  if (const std::string* icon = At(communicateIcons, state)) SetImage(*icon);
  bubleType = MindBubbleType::Communicate;
  displayState = MindBubbleDisplayState::Show;
  shown_before_start_ = true;
}

void MindBubble::SetImage(const std::string& sprite) {
  if (!iconPlaceholder) return;
  iconPlaceholder->sprite = sprite;
  float factor = 1;
  engine::SpriteInfo info;
  // The smaller quotient makes the longer side 90: a 180 by 120 sprite gives min(90 / 120, 90 /
  // 180) = 0.5 and shows as 90 by 60. Sprites smaller than 90 are enlarged.
  if (engine::SpriteTable::Find(sprite, info)) factor = std::min(CONST_MAX_SIZE / info.height, CONST_MAX_SIZE / info.width);
  iconPlaceholder->transform()->SetLocalScale({factor, factor, 0});
}

void MindBubble::Hide() {
  displayState = MindBubbleDisplayState::Hide;
  displayTimer = 0;
}

void MindBubble::OnTouch(const PipTouchPtr& touch) {
  if (auto* baby = dynamic_cast<ITouchReceiver*>(animalBaby.get())) baby->OnTouch(touch);
}

void MindBubble::Update() {
  // Read once per frame, before the timer check: in the frame where the time runs out the collider
  // is still on and the target still full size, and shrinking begins one frame later.
  bool shown = IsShowing();
  float target = 0;
  if (shown) {
    target = maxScale;
    if (bubleType == MindBubbleType::GrowUp)
      target += std::sin(static_cast<float>(engine::Time::time()) * pulsateFrequency) * pulsateScale;
  }
  if (myCollider) myCollider->SetEnabled(shown);
  float dt = static_cast<float>(engine::Time::deltaTime());
  // `velocity` carries the speed over from frame to frame; resetting it in between would make the
  // motion jerk.
  scale = engine::Mathf::SmoothDamp(scale, target, velocity, smoothTime, dt);
  transform()->SetLocalScale({scale, scale, scale});
  // Feed and GrowUp bubbles do not count time, so a display time passed for them has no effect.
  if (shown && (bubleType == MindBubbleType::AdultFeed || bubleType == MindBubbleType::Communicate)) {
    displayTimer += dt;
    if (displayTimer >= customTime) Hide();
  }
}
